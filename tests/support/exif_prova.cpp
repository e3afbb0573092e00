/*
 * Builds JPEG bytes that carry a hand-made EXIF block. aggiungi writes integers in either byte
 * order, and voce and blocco_exif lay out one IFD with width, height and orientation entries.
 * jpeg_con_app1 splices the block into a Qt-encoded JPEG as an APP1 segment. scrivi_jpeg_ruotato
 * stores the picture turned by -90 degrees and tags it with orientation 6.
 */
#include "tests/support/exif_prova.h"

#include <QBuffer>
#include <QFile>
#include <QTransform>

#include <gtest/gtest.h>

namespace supporto {

namespace {

void aggiungi(QByteArray& b, unsigned v, int byte, bool intel)
{
    for (int k = 0; k < byte; ++k) {
        // intel writes the least significant byte first: 0x0112 in two bytes gives 12 01,
        // otherwise 01 12.
        const int spostamento = intel ? 8 * k : 8 * (byte - 1 - k);
        b.append(static_cast<char>((v >> spostamento) & 0xFF));
    }
}

// One IFD entry of a SHORT value.
void voce(QByteArray& b, unsigned tag, unsigned valore, bool intel)
{
    aggiungi(b, tag, 2, intel);
    aggiungi(b, 3, 2, intel); // SHORT
    aggiungi(b, 1, 4, intel);
    aggiungi(b, valore, 2, intel);
    // Fills the entry's four-byte value field; the SHORT takes its first two bytes.
    aggiungi(b, 0, 2, intel);
}

} // namespace

QByteArray blocco_exif(int orientamento, bool intel)
{
    QByteArray b("Exif\0\0", 6);
    b.append(intel ? "II" : "MM");
    aggiungi(b, 42, 2, intel);
    // The offset counts from "II"/"MM": two bytes of order, two of 42 and four of offset end at 8.
    aggiungi(b, 8, 4, intel); // IFD0 right after the header
    aggiungi(b, 3, 2, intel);
    voce(b, 0x0100, 640, intel);  // width
    voce(b, 0x0101, 480, intel);  // height
    voce(b, 0x0112, static_cast<unsigned>(orientamento), intel);
    aggiungi(b, 0, 4, intel); // no next IFD
    return b;
}

QByteArray jpeg_con_app1(const QImage& memorizzata, const QByteArray& blocco)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(memorizzata.save(&buffer, "JPG", 95));
    QByteArray marcatore("\xFF\xE1", 2);
    // The segment length counts its own two bytes but not the FF E1 marker.
    const auto lunghezza = static_cast<unsigned>(blocco.size() + 2);
    marcatore.append(static_cast<char>(lunghezza >> 8));
    marcatore.append(static_cast<char>(lunghezza & 0xFF));
    marcatore.append(blocco);
    // Offset 2 puts the segment right after the JPEG's start-of-image marker.
    return jpeg.insert(2, marcatore);
}

void scrivi_jpeg_ruotato(const std::string& nome, const QImage& diritta, bool intel)
{
    const QImage memorizzata = diritta.transformed(QTransform().rotate(-90));
    QFile f(QString::fromStdString(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(jpeg_con_app1(memorizzata, blocco_exif(6, intel)));
}

} // namespace supporto
