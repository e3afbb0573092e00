// The JPEG reader: libjpeg called directly, the picture turned upright by its Exif
// orientation.
#include "platform/pictures/lettura_figura.h"

#include "platform/pictures/orientamento.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace platform {

namespace {

// A progressive file may hold any number of scans, and each one passes over the whole
// picture: twenty thousand of them take minutes. No encoder writes more than a few dozen.
constexpr int massimo_scansioni = 100;

// libjpeg decodes no side longer than this: jpeg_read_header refuses one.
constexpr std::uint64_t massimo_lato_jpeg = JPEG_MAX_DIMENSION;
static_assert(massimo_lato_jpeg <= lettura::massimo_lato);

enum class Guasto {
    non_valida,
    troncata,
    illeggibile,
    troppo_grande,
    lato_lungo,
    troppe_scansioni
};

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back
// to the stage that was running. Each stage below sets its own jump point and holds no
// object with a destructor, so the jump skips nothing.
struct ErroreJpeg {
    jpeg_error_mgr pub;
    std::jmp_buf salto;
    Guasto guasto;
};

[[noreturn]] void interrompi(j_common_ptr c, Guasto g) {
    auto* e = reinterpret_cast<ErroreJpeg*>(c->err);
    e->guasto = g;
    std::longjmp(e->salto, 1);
}

// The library's own text is English: only the kind of failure is kept.
[[noreturn]] void esci_jpeg(j_common_ptr c) {
    switch (c->err->msg_code) {
    case JERR_INPUT_EOF:
        interrompi(c, Guasto::troncata);
    case JERR_FILE_READ:
        interrompi(c, Guasto::illeggibile);
    case JERR_IMAGE_TOO_BIG: // a side over massimo_lato_jpeg
        interrompi(c, Guasto::lato_lungo);
    case JERR_OUT_OF_MEMORY:
        interrompi(c, Guasto::troppo_grande);
    default:
        interrompi(c, Guasto::non_valida);
    }
}

// Warnings are silent, except those that mean part of the picture is missing.
void avviso_jpeg(j_common_ptr c, int livello) {
    if (livello >= 0)
        return;
    if (c->err->msg_code == JWRN_JPEG_EOF)
        interrompi(c, Guasto::troncata);
    if (c->err->msg_code == JWRN_HIT_MARKER)
        interrompi(c, Guasto::non_valida);
}

void nessun_output(j_common_ptr) {}

// Called before each step of input, so the scan past the last allowed one is refused
// before its data are decoded.
void conta_scansioni(j_common_ptr c) {
    if (reinterpret_cast<j_decompress_ptr>(c)->input_scan_number > massimo_scansioni)
        interrompi(c, Guasto::troppe_scansioni);
}

// Colour pixels are decoded straight into the rows of a Format_RGB32 picture: 0xffRRGGBB
// in the machine's byte order.
constexpr J_COLOR_SPACE come_rgb32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

struct DecodificaJpeg {
    jpeg_decompress_struct info{};
    ErroreJpeg errore{};
    jpeg_progress_mgr progresso{};
    bool creata = false;

    DecodificaJpeg() {
        info.err = jpeg_std_error(&errore.pub);
        errore.pub.error_exit = esci_jpeg;
        errore.pub.emit_message = avviso_jpeg;
        errore.pub.output_message = nessun_output;
        progresso.progress_monitor = conta_scansioni;
    }
    ~DecodificaJpeg() {
        if (creata)
            jpeg_destroy_decompress(&info);
    }
    DecodificaJpeg(const DecodificaJpeg&) = delete;
    DecodificaJpeg& operator=(const DecodificaJpeg&) = delete;
};

bool jpeg_intestazione(DecodificaJpeg& d, std::FILE* file) {
    if (setjmp(d.errore.salto))
        return false;
    jpeg_create_decompress(&d.info);
    d.creata = true;
    d.info.progress = &d.progresso;
    jpeg_stdio_src(&d.info, file);
    jpeg_save_markers(&d.info, JPEG_APP0 + 1, 0xFFFF); // Exif
    jpeg_read_header(&d.info, TRUE);
    return true;
}

// A file in several scans is read whole here.
bool jpeg_inizia(DecodificaJpeg& d) {
    if (setjmp(d.errore.salto))
        return false;
    const J_COLOR_SPACE in = d.info.jpeg_color_space;
    if (in == JCS_GRAYSCALE)
        d.info.out_color_space = JCS_GRAYSCALE;
    else if (in == JCS_CMYK || in == JCS_YCCK)
        d.info.out_color_space = JCS_CMYK;
    else
        d.info.out_color_space = come_rgb32;
    jpeg_start_decompress(&d.info);
    return true;
}

bool jpeg_righe(DecodificaJpeg& d, unsigned char* dati, std::size_t per_riga) {
    if (setjmp(d.errore.salto))
        return false;
    constexpr JDIMENSION insieme = 4; // rows a call may give
    JSAMPROW righe[insieme];
    while (d.info.output_scanline < d.info.output_height) {
        const JDIMENSION da = d.info.output_scanline;
        const JDIMENSION n = std::min(insieme, d.info.output_height - da);
        for (JDIMENSION k = 0; k < n; ++k)
            righe[k] = dati + static_cast<std::size_t>(da + k) * per_riga;
        jpeg_read_scanlines(&d.info, righe, n);
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

// The orientation of the first Exif block among the saved APP1 markers.
int orientamento_jpeg(const jpeg_decompress_struct& info) {
    for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next) {
        const int o = orientamento_exif(m->data, m->data_length);
        if (o != 1)
            return o;
    }
    return 1;
}

struct ChiudiFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

QImage da_campioni(const std::vector<unsigned char>& dati, int w, int h, int componenti,
                   bool cmyk_invertito) {
    QImage i(w, h, QImage::Format_RGB32);
    if (i.isNull())
        return i;
    const std::size_t per_riga = static_cast<std::size_t>(w) * static_cast<std::size_t>(componenti);
    for (int y = 0; y < h; ++y) {
        const unsigned char* s = dati.data() + static_cast<std::size_t>(y) * per_riga;
        auto* d = reinterpret_cast<QRgb*>(i.scanLine(y));
        for (int x = 0; x < w; ++x, s += componenti) {
            if (componenti == 1) {
                d[x] = qRgb(s[0], s[0], s[0]);
            } else {
                // Adobe writes CMYK inverted: the sample is then 255 minus the ink.
                int c = s[0], m = s[1], gi = s[2], k = s[3];
                if (!cmyk_invertito) {
                    c = 255 - c;
                    m = 255 - m;
                    gi = 255 - gi;
                    k = 255 - k;
                }
                d[x] = qRgb(c * k / 255, m * k / 255, gi * k / 255);
            }
        }
    }
    return i;
}

// Every JPEG begins with the SOI marker; anything else is some other kind of file.
bool inizia_con_soi(std::FILE* file, const std::string& nome) {
    unsigned char soi[2] = {0, 0};
    const std::size_t n = std::fread(soi, 1, 2, file);
    if (std::ferror(file))
        throw lettura::illeggibile(nome);
    std::rewind(file);
    return n == 2 && soi[0] == 0xFF && soi[1] == 0xD8;
}

} // namespace

QImage carica_jpeg(const std::string& nome) {
    FileAperto aperto = FileAperto::per_leggere(nome);
    lettura::apri(aperto, nome);
    // libjpeg reads through stdio: a stream on the descriptor that was checked.
    std::unique_ptr<std::FILE, ChiudiFile> file(::fdopen(aperto.fd(), "rb"));
    if (!file)
        throw lettura::illeggibile(nome);
    aperto.rilascia(); // the stream closes it
    if (!inizia_con_soi(file.get(), nome))
        throw lettura::non_valida(nome, "JPEG");
    DecodificaJpeg d;
    int orientamento = 1;
    // The size as shown: turned by the camera's orientation.
    const auto larghezza = [&] {
        return orientamento >= 5 ? d.info.image_height : d.info.image_width;
    };
    const auto altezza = [&] {
        return orientamento >= 5 ? d.info.image_width : d.info.image_height;
    };
    const auto fallita = [&] {
        // libjpeg takes a read error for the end of the file.
        if (std::ferror(file.get()))
            return lettura::illeggibile(nome);
        switch (d.errore.guasto) {
        case Guasto::troncata:
            return lettura::troncata(nome, "JPEG");
        case Guasto::illeggibile:
            return lettura::illeggibile(nome);
        case Guasto::troppo_grande:
            return lettura::troppo_grande(nome, larghezza(), altezza());
        case Guasto::lato_lungo:
            return lettura::lato_troppo_lungo(nome, larghezza(), altezza(), massimo_lato_jpeg);
        case Guasto::troppe_scansioni:
            return Errore("L'immagine JPEG \"" + nome + "\" ha più di " +
                          std::to_string(massimo_scansioni) +
                          " scansioni progressive e non viene caricata");
        case Guasto::non_valida:
            break;
        }
        return lettura::non_valida(nome, "JPEG");
    };
    if (!jpeg_intestazione(d, file.get()))
        throw fallita();
    orientamento = orientamento_jpeg(d.info);
    lettura::controlla_dimensioni(nome, larghezza(), altezza());
    if (!jpeg_inizia(d))
        throw fallita();
    const int w = static_cast<int>(d.info.output_width);
    const int h = static_cast<int>(d.info.output_height);
    const int componenti = d.info.output_components;
    const std::size_t per_riga = static_cast<std::size_t>(w) * static_cast<std::size_t>(componenti);
    const auto senza_memoria = [&] { return lettura::troppo_grande(nome, larghezza(), altezza()); };
    const auto diritta = [&](const QImage& i) {
        QImage r = raddrizza(i, orientamento);
        if (r.isNull())
            throw senza_memoria();
        return r;
    };
    if (d.info.out_color_space == come_rgb32) {
        QImage i(w, h, QImage::Format_RGB32);
        if (i.isNull())
            throw senza_memoria();
        if (!jpeg_righe(d, i.bits(), static_cast<std::size_t>(i.bytesPerLine())))
            throw fallita();
        return diritta(i);
    }
    std::vector<unsigned char> dati;
    try {
        dati.resize(per_riga * static_cast<std::size_t>(h));
    } catch (const std::bad_alloc&) {
        throw senza_memoria();
    }
    if (!jpeg_righe(d, dati.data(), per_riga))
        throw fallita();
    const QImage i = da_campioni(dati, w, h, componenti, d.info.saw_Adobe_marker != 0);
    if (i.isNull())
        throw senza_memoria();
    return diritta(i);
}

} // namespace platform
