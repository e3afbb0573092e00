#pragma once
namespace platform {

class FileComposto;

// The sheet (from 1) that was active when an old binary workbook was saved,
// read from the workbook window record of its globals; 1 when the file does
// not say. n is the number of worksheets the reader found.
int foglio_attivo_xls(const FileComposto& composto, int n);

} // namespace platform
