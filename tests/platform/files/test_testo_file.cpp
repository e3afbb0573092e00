/*
 * Tests the text file reader and writer on real files, each test in a fresh folder of its own.
 * Lines are written with CR LF and read with either ending, numbers are parsed from whole lines,
 * and every failure to open, write or use a closed file throws ErroreIO with a runtime code.
 * Reading accepts only regular files and stops once a byte bound is passed, whatever size the file
 * reports. A writer puts its text in place only on a successful chiudi, so a failed, interrupted
 * or unclosed write leaves the old file and nothing beside it. codice_di turns an action into the
 * code it throws, so cases can be listed in tables.
 */
#include "platform/files/testo_file.h"

#include "platform/errors/errori.h"
#include "platform/files/file_da_leggere.h"
#include "platform/numbers/numeri.h"
#include "tests/support/bersagli.h"
#include "tests/support/file_prova.h"
#include "tests/support/file_speciali.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using supporto::FileCorti;
using supporto::leggi_file;
using supporto::nomi_in;
using supporto::scrivi_file;

// A fresh folder for each test, inside the test's working folder.
fs::path cartella_pulita()
{
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    fs::path p = fs::current_path() / (std::string(info->test_suite_name()) + "_" + info->name());
    std::error_code ignora;
    // Owner rights are added first, ignoring the error when the folder does not exist yet, so
    // remove_all can empty a folder that an earlier run left without write rights.
    fs::permissions(p, fs::perms::owner_all, fs::perm_options::add, ignora);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Runs the action and returns the runtime code of the ErroreIO it throws, or 0 when it returns
// normally; any other exception reaches the test.
template <typename F>
int codice_di(F&& azione)
{
    try {
        azione();
    } catch (const platform::ErroreIO& e) {
        return e.codice();
    }
    return 0;
}

} // namespace

TEST(FileTesto, WrittenLinesEndWithCrLf)
{
    const auto cartella = cartella_pulita();
    const auto nome = (cartella / "dati.txt").string();
    platform::FileTestoScrittura f(nome);
    // intero(3, 1) gives "3" and intero(5, 2) pads to width 2, giving " 5"; reale(0, 18, 11) fills
    // width 18 with 11 decimals, "     0.00000000000".
    f.scrivi_riga(platform::intero(3, 1));
    f.scrivi_riga(platform::intero(5, 2));
    f.scrivi_riga(platform::reale(0, 18, 11));
    // scrivi adds no line end, so the two calls and the empty scrivi_riga make the single line
    // "xy".
    f.scrivi("x");
    f.scrivi("y");
    f.scrivi_riga();
    f.scrivi_riga("perché");
    f.scrivi_riga("");
    f.chiudi();
    EXPECT_EQ(leggi_file(nome), "3\r\n 5\r\n     0.00000000000\r\nxy\r\nperch\xc3\xa9\r\n\r\n");
    // After chiudi the folder holds the target alone, with no temporary file left beside it.
    EXPECT_EQ(nomi_in(cartella), std::vector<std::string>{"dati.txt"});
    struct stat st {};
    ASSERT_EQ(::stat(nome.c_str(), &st), 0);
    // umask can only be read by setting it, so it is set to 0 and restored at once; the new file
    // must have 0666 less the mask, as a plain creation would.
    const mode_t maschera = ::umask(0);
    ::umask(maschera);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~maschera);
}

TEST(FileTesto, LineEndsOnReading)
{
    const std::string lunga(65535, 'x');   // its CR is the last byte of a read block
    // CR LF and LF both end a line and a last line needs no end; an extra CR before CR LF
    // vanishes, "\n\r\n" gives two empty lines, and spaces, tabs, UTF-8 and NUL bytes pass through
    // unchanged.
    const struct { std::string byte; std::vector<std::string> righe; } casi[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\n", {"ab"}},                 // a lone CR is dropped
        {"a\r\r\nb", {"a", "b"}},
        {"a\r", {"a"}},
        {"ab\x1a" "cd\r\nef\r\n", {"ab"}},    // Ctrl-Z ends the input
        {"\x1a" "x\r\n", {}},
        {"", {}},
        {"\n\r\n", {"", ""}},
        {" 5 \r\n\t\r\n", {" 5 ", "\t"}},
        {"perch\xc3\xa9\r\n", {"perch\xc3\xa9"}},
        {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        {lunga + "\r\ny", {lunga, "y"}},
    };
    const auto cartella = cartella_pulita();
    int n = 0;
    for (const auto& c : casi) {
        // Each case gets its own file, numbered from 1, and the number is printed with any
        // failure.
        const auto nome = cartella / ("caso" + std::to_string(++n) + ".txt");
        scrivi_file(nome, c.byte);
        platform::FileTestoLettura f(nome.string());
        std::vector<std::string> righe;
        // fine() is checked before each read, so the loop stops right after the last line even
        // when that line has no end.
        while (!f.fine())
            righe.push_back(f.leggi_riga());
        EXPECT_EQ(righe, c.righe) << "case " << n;
        // past the end: empty lines, no failure
        EXPECT_EQ(f.leggi_riga(), "") << "case " << n;
        EXPECT_EQ(f.leggi_riga(), "") << "case " << n;
        EXPECT_TRUE(f.fine());
        f.chiudi();
    }
}

TEST(FileTesto, DosFileEndingInCtrlZ)
{
    platform::FileTestoLettura f(FIXTURES_DIR "/testo_file/dos_ctrlz.txt");
    EXPECT_EQ(f.leggi_riga(), "3");
    EXPECT_EQ(f.leggi_riga(), "2");
    EXPECT_EQ(f.leggi_riga(), " 5");
    EXPECT_TRUE(f.fine());
    EXPECT_EQ(f.leggi_riga(), "");
}

TEST(FileTesto, NumbersReadFromLines)
{
    const auto cartella = cartella_pulita();
    const auto nome = (cartella / "numeri.txt").string();
    // Each leggi_reale and leggi_intero uses up one whole line and takes the number from its
    // start.
    scrivi_file(nome, "  12.5  resto\r\n\r\n-3\r\n 7\r\nx\r\n1.5\r\n");
    platform::FileTestoLettura f(nome);
    EXPECT_EQ(f.leggi_reale(), 12.5);   // the rest of the line is skipped
    EXPECT_EQ(f.leggi_reale(), 0.0);    // an empty line
    EXPECT_EQ(f.leggi_intero(), -3);
    EXPECT_EQ(f.leggi_intero(), 7);
    // A failed read still uses up its line: the next call meets "1.5", not "x" again, and after
    // both failures the file is at its end.
    EXPECT_EQ(codice_di([&] { f.leggi_reale(); }), 106);
    EXPECT_EQ(codice_di([&] { f.leggi_intero(); }), 106);   // "1.5" is no integer
    EXPECT_EQ(f.leggi_reale(), 0.0);    // past the end
    EXPECT_EQ(f.leggi_intero(), 0);
    // A fresh reader skips four lines to reach "x" and checks the text of code 106, not only the
    // code.
    try {
        platform::FileTestoLettura g(nome);
        g.leggi_riga();
        g.leggi_riga();
        g.leggi_riga();
        g.leggi_riga();
        g.leggi_reale();
        FAIL();
    } catch (const platform::ErroreIO& e) {
        EXPECT_STREQ(e.what(), "Invalid numeric input");
    }
}

TEST(FileTesto, RoundTripOfWrittenNumbers)
{
    // Written with 11 decimals and read back: the decimal that was written, exactly.
    const struct { double v, letto; } casi[] = {
        {0, 0}, {1.5, 1.5}, {-2.25, -2.25}, {123.45678901234, 123.45678901234},
        {-98765.4321, -98765.4321}, {3.5e-7, 3.5e-7}, {1e-12, 0},
        {1.23456789012345e-5, 0.00001234568}, {2.0 / 3.0, 0.66666666667}, {1e36, 1e36},
        {-4.25e37, -4.25e37},
    };
    const auto cartella = cartella_pulita();
    const auto nome = (cartella / "giro.txt").string();
    {
        // The writer lives in its own block, so it is closed and gone before the reader opens the
        // same file.
        platform::FileTestoScrittura f(nome);
        for (const auto& c : casi)
            f.scrivi_riga(platform::reale(c.v, 18, 11));
        f.chiudi();
    }
    platform::FileTestoLettura f(nome);
    for (const auto& c : casi) {
        double letto = -1;
        // Values are rounded to 11 decimals: 1e-12 reads back as 0 and 2/3 as 0.66666666667, while
        // 1e36 and -4.25e37 come back equal.
        EXPECT_TRUE(platform::prova_numero(f.leggi_riga(), letto)) << c.v;
        EXPECT_EQ(letto, c.letto) << c.v;
    }
    EXPECT_TRUE(f.fine());
}

TEST(FileTesto, OpenErrors)
{
    const auto cartella = cartella_pulita();
    const auto manca = (cartella / "manca.txt").string();
    const auto sotto_manca = (cartella / "manca" / "x.txt").string();
    const auto dentro_file = (cartella / "file.txt" / "x.txt").string();
    // A single name of 300 characters, expected to fail as too long, with code 3 like an empty
    // name.
    const auto lungo = (cartella / std::string(300, 'n')).string();
    scrivi_file(cartella / "file.txt", "1\r\n");
    fs::create_directory(cartella / "sotto");
    const auto sotto = (cartella / "sotto").string();
    // Code 2 when a name or folder on the path is missing or the path goes below a regular file; 5
    // for a folder, with or without a trailing slash; 3 for an empty or too long name or one
    // holding a NUL byte.
    const struct { const char* cosa; std::function<void()> azione; int codice; } casi[] = {
        {"read missing", [&] { platform::FileTestoLettura f(manca); }, 2},
        {"read in missing folder", [&] { platform::FileTestoLettura f(sotto_manca); }, 2},
        {"read below a file", [&] { platform::FileTestoLettura f(dentro_file); }, 2},
        {"read a folder", [&] { platform::FileTestoLettura f(sotto); }, 5},
        {"read empty name", [] { platform::FileTestoLettura f(""); }, 3},
        {"read long name", [&] { platform::FileTestoLettura f(lungo); }, 3},
        {"write a folder", [&] { platform::FileTestoScrittura f(sotto); }, 5},
        {"write a folder, slash", [&] { platform::FileTestoScrittura f(sotto + "/"); }, 5},
        {"write in missing folder", [&] { platform::FileTestoScrittura f(sotto_manca); }, 2},
        {"write below a file", [&] { platform::FileTestoScrittura f(dentro_file); }, 2},
        {"write empty name", [] { platform::FileTestoScrittura f(""); }, 3},
        {"write long name", [&] { platform::FileTestoScrittura f(lungo); }, 3},
        {"write name with NUL", [] { platform::FileTestoScrittura f(std::string("a\0b", 3)); }, 3},
    };
    for (const auto& c : casi)
        EXPECT_EQ(codice_di(c.azione), c.codice) << c.cosa;
    try {
        platform::FileTestoLettura f(manca);
        FAIL();
    } catch (const platform::ErroreIO& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    // None of the failed opens created anything: the folder holds only what the test made.
    EXPECT_EQ(nomi_in(cartella), (std::vector<std::string>{"file.txt", "sotto"}));
}

// Only a regular file is read. A FIFO that no one writes would block the open for ever
// and a device would never end: both are refused at once, links to them too, and so is
// a file's content read whole past its limit.
TEST(FileTesto, OnlyRegularFilesAreRead)
{
    const auto cartella = cartella_pulita();
    const auto nome = [&](const char* n) { return (cartella / n).string(); };
    supporto::crea_fifo(nome("coda.txt"));
    supporto::collega_a_zero(nome("zero.txt"));
    scrivi_file(nome("dati.txt"), "1\r\n");
    // A link to a regular file is followed and read; a broken link gives 2, like a missing file.
    fs::create_symlink(nome("dati.txt"), nome("verso_dati.txt"));
    fs::create_symlink(nome("manca.txt"), nome("rotto.txt"));
    const struct { std::string nome; int codice; } casi[] = {
        {nome("coda.txt"), 5},
        {nome("zero.txt"), 5},
        {"/dev/null", 5},
        {nome("rotto.txt"), 2},
        {nome("dati.txt"), 0},
        {nome("verso_dati.txt"), 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // codice_file_da_leggere must give the same code that the reader's constructor throws and
        // that contenuto_file throws.
        EXPECT_EQ(platform::codice_file_da_leggere(c.nome), c.codice);
        int codice = -1;
        // misura counts the bytes read while the action runs; a refusal must come before
        // poche_letture of them.
        const supporto::Misura m = supporto::misura(c.nome, [&] {
            codice = codice_di([&] {
                platform::FileTestoLettura f(c.nome);
                // Reached only for the readable cases, whose first line is "1".
                EXPECT_EQ(f.leggi_riga(), "1");
            });
        });
        EXPECT_EQ(codice, c.codice);
        EXPECT_LT(m.byte_letti, supporto::poche_letture);
        EXPECT_EQ(codice_di([&] { platform::contenuto_file(c.nome, 8); }), c.codice);
    }
    EXPECT_EQ(platform::contenuto_file(nome("dati.txt"), 8), "1\r\n");
    EXPECT_EQ(platform::contenuto_file(nome("dati.txt"), 2), "1\r\n"); // one byte past: too long
    // contenuto_file returns at most one byte past its limit: with limit 1 only two of the three
    // bytes, "1\r", are read, enough to tell the content is too long.
    EXPECT_EQ(platform::contenuto_file(nome("dati.txt"), 1), "1\r");
}

// Each reading is bounded by the bytes it has read, not by the size the file reports: a
// file that never ends (size 0), a sparse 4 GiB one, or 20 MB of blank lines is refused
// once the bound is passed, having read little more than it. At the bound it reads.
TEST(FileTesto, ReadingBoundedByTheBytesRead)
{
    constexpr std::uint64_t mib = 1024 * 1024;
    const auto cartella = cartella_pulita();
    const auto nome = [&](const char* n) { return (cartella / n).string(); };
    supporto::collega_a_mappa_pagine(nome("senza_fine.txt"));
    supporto::crea_sparso(nome("sparso.txt"), "1\r\n", 4096 * mib);
    scrivi_file(nome("a_capo.txt"), std::string(20'000'000, '\n'));
    // Exactly 1 MiB: mib - 3 sevens, CR LF and "8" make 1048576 bytes in two lines, which must be
    // read whole.
    scrivi_file(nome("al_limite.txt"), std::string(mib - 3, '7') + "\r\n8");
    // a_capo gets a bound of 4 MiB: its 20 000 000 line ends are as many empty lines, and reading
    // must stop after about 4 194 304 of them.
    const struct { std::string nome; std::uint64_t massimo; bool lungo; } casi[] = {
        {nome("senza_fine.txt"), platform::max_byte_testo, true},
        {nome("sparso.txt"), platform::max_byte_testo, true},
        {nome("a_capo.txt"), 4 * mib, true},
        {nome("al_limite.txt"), platform::max_byte_testo, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        std::string messaggio;
        int righe = 0;
        const supporto::Misura m = supporto::misura(c.nome, [&] {
            try {
                platform::FileTestoLettura f(c.nome, c.massimo);
                while (!f.fine()) {
                    f.leggi_riga();
                    ++righe;
                }
            } catch (const platform::ErroreFileLungo& e) {
                messaggio = e.what();
            }
        });
        // Whatever the file, the bytes read stay within 128 KiB past the bound and peak memory
        // under 32 MiB.
        EXPECT_LT(m.byte_letti, c.massimo + 128 * 1024);
        EXPECT_LT(m.picco, 32 * mib);
        if (c.lungo)
            EXPECT_EQ(messaggio, "il file " + c.nome + " supera " + std::to_string(c.massimo / mib) +
                                     " MiB e non viene letto oltre");
        else
            EXPECT_EQ(righe, 2) << messaggio;
    }
}

TEST(FileTesto, UnwritableFolderAndReadOnlyFile)
{
    const auto cartella = cartella_pulita();
    const auto chiusa = cartella / "chiusa";
    fs::create_directory(chiusa);
    scrivi_file(chiusa / "vecchio.txt", "vecchio\r\n");
    scrivi_file(cartella / "sola_lettura.txt", "tienimi\r\n");
    // chiusa can be listed and entered but not written, and sola_lettura.txt is readable only by
    // its owner.
    fs::permissions(chiusa, fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(cartella / "sola_lettura.txt", fs::perms::owner_read);
    {
        // SenzaPrivilegi drops, while it lives, the rights that would ignore permissions; when it
        // cannot, the folder's rights are restored before skipping so the next cleanup can remove
        // it.
        supporto::SenzaPrivilegi senza;
        if (!senza.attivo()) {
            fs::permissions(chiusa, fs::perms::owner_all);
            GTEST_SKIP() << "cannot drop the rights that ignore permissions";
        }
        // A new file in chiusa, an old one there and the read-only file are each refused with code
        // 5.
        EXPECT_EQ(codice_di([&] { platform::FileTestoScrittura f((chiusa / "nuovo.txt").string()); }), 5);
        EXPECT_EQ(codice_di([&] { platform::FileTestoScrittura f((chiusa / "vecchio.txt").string()); }), 5);
        EXPECT_EQ(codice_di([&] {
                      platform::FileTestoScrittura f((cartella / "sola_lettura.txt").string());
                  }),
                  5);
    }
    // Rights come back before the checks so the folder can be listed and later removed.
    fs::permissions(chiusa, fs::perms::owner_all);
    // The refused writes left nothing: no new or temporary file, and the old contents intact.
    EXPECT_EQ(nomi_in(chiusa), std::vector<std::string>{"vecchio.txt"});
    EXPECT_EQ(leggi_file(chiusa / "vecchio.txt"), "vecchio\r\n");
    EXPECT_EQ(leggi_file(cartella / "sola_lettura.txt"), "tienimi\r\n");
}

TEST(FileTesto, OldFileSurvivesAFailedOrUnfinishedWrite)
{
    const auto cartella = cartella_pulita();
    const auto nome = (cartella / "dati.txt").string();
    scrivi_file(nome, "vecchio\r\n");
    const std::string blocco(1000, 'z');

    // The write fails half way (the file may not grow past 4096 bytes).
    int codice = 0;
    {
        // FileCorti caps the file size while it lives; 200 lines of 1002 bytes pass 4096, and
        // EFBIG reaches the caller as the errno itself.
        FileCorti corti(4096);
        codice = codice_di([&] {
            platform::FileTestoScrittura f(nome);
            for (int i = 0; i < 200; ++i)
                f.scrivi_riga(blocco);
            f.chiudi();
        });
    }
    EXPECT_EQ(codice, EFBIG);
    // A code with no text of its own reads as "I/O error" and the number.
    EXPECT_EQ(platform::ErroreIO(codice).what(), "I/O error " + std::to_string(EFBIG));
    EXPECT_EQ(leggi_file(nome), "vecchio\r\n");
    EXPECT_EQ(nomi_in(cartella), std::vector<std::string>{"dati.txt"});

    // The same with a small file that fails only at its close.
    {
        // With a cap of 4 bytes, the 7 bytes of "nuovo\r\n" fail only at chiudi, and that failure
        // too must keep the old text.
        FileCorti corti(4);
        EXPECT_EQ(codice_di([&] {
                      platform::FileTestoScrittura f(nome);
                      f.scrivi_riga("nuovo");
                      f.chiudi();
                  }),
                  EFBIG);
    }
    EXPECT_EQ(leggi_file(nome), "vecchio\r\n");

    // A writer given up without closing (an exception between its lines).
    EXPECT_THROW(
        {
            platform::FileTestoScrittura f(nome);
            f.scrivi_riga("nuovo");
            throw platform::Errore("interrotto");
        },
        platform::Errore);
    // The writer destroyed during the unwind, without chiudi, leaves the old file and no leftover
    // beside it.
    EXPECT_EQ(leggi_file(nome), "vecchio\r\n");
    EXPECT_EQ(nomi_in(cartella), std::vector<std::string>{"dati.txt"});

    // Only a successful close puts the new text in place.
    platform::FileTestoScrittura f(nome);
    f.scrivi_riga("nuovo");
    // Before chiudi the target still shows the old text, so the new one goes into place only on
    // closing.
    EXPECT_EQ(leggi_file(nome), "vecchio\r\n");
    f.chiudi();
    EXPECT_EQ(leggi_file(nome), "nuovo\r\n");
    EXPECT_EQ(nomi_in(cartella), std::vector<std::string>{"dati.txt"});
}

TEST(FileTesto, ReplacingKeepsPermissionsAndLinks)
{
    const auto cartella = cartella_pulita();
    const auto vero = cartella / "vero.txt";
    const auto link = cartella / "link.txt";
    scrivi_file(vero, "vecchio\r\n");
    fs::permissions(vero, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A relative link, resolved from the folder it lies in.
    fs::create_symlink("vero.txt", link);
    // Written through the link: the link stays a link, the file it names gets the text, and its
    // 0640 mode survives the replacement.
    platform::FileTestoScrittura f(link.string());
    f.scrivi_riga("nuovo");
    f.chiudi();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(leggi_file(vero), "nuovo\r\n");
    EXPECT_EQ(fs::status(vero).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(FileTesto, UseAfterCloseIsAnError)
{
    const auto cartella = cartella_pulita();
    const auto nome = (cartella / "dati.txt").string();
    platform::FileTestoScrittura w(nome);
    w.chiudi();
    // Any use of a closed file, writing, closing again, reading or asking fine(), throws code 103.
    EXPECT_EQ(codice_di([&] { w.scrivi_riga("tardi"); }), 103);
    EXPECT_EQ(codice_di([&] { w.chiudi(); }), 103);
    // A writer closed with nothing written leaves an empty file, which a reader sees at its end at
    // once.
    EXPECT_EQ(leggi_file(nome), "");
    platform::FileTestoLettura r(nome);
    EXPECT_TRUE(r.fine());
    r.chiudi();
    EXPECT_EQ(codice_di([&] { r.leggi_riga(); }), 103);
    EXPECT_EQ(codice_di([&] { r.fine(); }), 103);
}

TEST(FileTesto, ErrnoToRuntimeCode)
{
    // errno values with a runtime meaning map to it: missing paths 2, bad names 3, too many files
    // 4, refused access 5, full disk 101; EFBIG and ELOOP stay as they are, and others get 1000
    // added so they cannot clash with a runtime code.
    const struct { int numero; int codice; } casi[] = {
        {ENOENT, 2}, {ENOTDIR, 2}, {EINVAL, 3}, {ENAMETOOLONG, 3}, {EMFILE, 4}, {ENFILE, 4},
        {EACCES, 5}, {EPERM, 5}, {EISDIR, 5}, {EROFS, 5}, {ENOSPC, 101}, {EDQUOT, 101},
        {EFBIG, EFBIG}, {ELOOP, ELOOP},
        {EIO, 1000 + EIO},   // errno 5 must not read as "File access denied"
        {ENETDOWN, 1000 + ENETDOWN},
    };
    for (const auto& c : casi)
        EXPECT_EQ(platform::codice_errore_io(c.numero), c.codice) << c.numero;
}
