/*
 * Compresses a picture into an in-memory JPEG driven by a scan script built by hand. The script
 * has one interleaved DC scan of the three components, then AC bands scan by scan for each
 * component, so the file has exactly `scansioni` scans. The encoder writes into a buffer that
 * libjpeg allocates; the bytes are copied into a QByteArray and the buffer is freed.
 */
#include "tests/support/jpeg_prova.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace supporto {

QByteArray jpeg_in_scansioni(const QImage& figura, int scansioni)
{
    constexpr int componenti = 3, coefficienti_ac = 63;
    EXPECT_GE(scansioni, 1);
    // Each AC band must hold at least one of the 63 coefficients, so the most scans is 1 + 3·63 =
    // 190.
    EXPECT_LE(scansioni, 1 + componenti * coefficienti_ac);
    std::vector<jpeg_scan_info> script;
    jpeg_scan_info dc{};
    dc.comps_in_scan = componenti;
    for (int c = 0; c < componenti; ++c)
        dc.component_index[c] = c;
    script.push_back(dc);
    // Component c takes every componenti-th AC scan; its k bands split 1..63 evenly.
    for (int c = 0; c < componenti; ++c) {
        // A rounded-up share of the scans after the DC one: for 5 scans, component 0 gets (4+2)/3
        // = 2 bands, and components 1 and 2 get 1 each, so 1 + 2 + 1 + 1 = 5.
        const int k = (scansioni - 1 - c + componenti - 1) / componenti;
        for (int j = 0; j < k; ++j) {
            jpeg_scan_info ac{};
            ac.comps_in_scan = 1;
            ac.component_index[0] = c;
            // Integer division keeps the bands contiguous and covering 1..63: for k = 2 they are
            // 1..31 and 32..63.
            ac.Ss = 1 + coefficienti_ac * j / k;
            ac.Se = coefficienti_ac * (j + 1) / k;
            script.push_back(ac);
        }
    }

    const QImage rgb = figura.convertToFormat(QImage::Format_RGB888);
    unsigned char* dati = nullptr;
    unsigned long lunghezza = 0;
    jpeg_compress_struct c{};
    jpeg_error_mgr e{};
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &dati, &lunghezza);
    c.image_width = static_cast<JDIMENSION>(rgb.width());
    c.image_height = static_cast<JDIMENSION>(rgb.height());
    c.input_components = componenti;
    c.in_color_space = JCS_RGB;
    // jpeg_set_defaults clears any scan script, so the script is attached only after it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    // libjpeg keeps this pointer; `script` stays alive until compression is finished.
    c.scan_info = script.data();
    c.num_scans = static_cast<int>(script.size());
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        // RGB888 rows hold 3 bytes per pixel, matching JCS_RGB with 3 components. The const_cast
        // only satisfies the row type that jpeg_write_scanlines takes.
        auto* riga = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(c.next_scanline)));
        jpeg_write_scanlines(&c, &riga, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    QByteArray r(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(lunghezza));
    // jpeg_mem_dest allocated this buffer with malloc, so free releases it once it has been
    // copied.
    std::free(dati);
    return r;
}

} // namespace supporto
