/*
 * Builds targets that a save must refuse (a FIFO, a directory holding a file, a symlink to
 * /dev/full, a read-only file) and checks that a refused save leaves each one as it was.
 * salva_su_bersaglio makes the target, records a fingerprint from lstat and content, runs the save
 * through entro with un_secondo, and then expects the same fingerprint. For the read-only target,
 * SenzaPrivilegi drops the root capabilities that would let the write through while the save runs.
 * If it cannot, the case returns false.
 */
#include "tests/support/bersagli.h"

#include "tests/support/file_prova.h"
#include "tests/support/file_speciali.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace fs = std::filesystem;

namespace supporto {

namespace {

// Makes b under nome (whatever was there goes).
void crea_bersaglio(const Bersaglio& b, const std::string& nome) {
    std::error_code e;
    // The error_code overload keeps a missing name from throwing.
    fs::remove_all(nome, e);
    switch (b.tipo) {
    case TipoBersaglio::pipe:
        crea_fifo(nome);
        break;
    case TipoBersaglio::cartella:
        fs::create_directory(nome);
        scrivi_file(nome + "/dentro.txt", "resto\r\n");
        break;
    case TipoBersaglio::dispositivo:
        fs::create_symlink("/dev/full", nome);
        break;
    case TipoBersaglio::sola_lettura:
        scrivi_file(nome, "tienimi\r\n");
        // No write bit is left for anyone, so only a process with CAP_DAC_OVERRIDE could still
        // write the file.
        fs::permissions(nome, fs::perms::owner_read | fs::perms::group_read);
        break;
    }
}

// What a target is, as lstat and its content show it: equal before and after a refused save.
std::string stato_di(const std::string& nome) {
    struct stat st {};
    if (::lstat(nome.c_str(), &st) != 0)
        return "manca";
    const std::string modo = std::to_string(st.st_mode) + " ";
    // The link text and the target's own state both go in, so replacing the link or writing
    // through it changes the result.
    if (S_ISLNK(st.st_mode))
        return modo + "-> " + fs::read_symlink(nome).string() + " " +
               stato_di(fs::read_symlink(nome));
    if (S_ISREG(st.st_mode)) {
        const std::string testo = leggi_file(nome);
        // Size plus a hash of the content catches any rewrite, even one of equal length.
        return modo + std::to_string(testo.size()) + " byte, " +
               std::to_string(std::hash<std::string>{}(testo));
    }
    if (S_ISDIR(st.st_mode)) {
        std::string r = modo;
        for (const auto& n : nomi_in(nome))
            r += n + " ";
        return r;
    }
    // Other nodes, such as the FIFO, are described by mode and device number.
    return modo + std::to_string(st.st_rdev);
}

} // namespace

const std::vector<Bersaglio>& bersagli() {
    static const std::vector<Bersaglio> tutti = {
        {"una pipe che nessuno legge", TipoBersaglio::pipe,
         "è una pipe o un socket, non un file regolare"},
        {"una cartella", TipoBersaglio::cartella, "è una cartella, non un file"},
        {"un collegamento a /dev/full", TipoBersaglio::dispositivo,
         "è un dispositivo, non un file regolare"},
        {"un file di sola lettura", TipoBersaglio::sola_lettura, "File access denied"},
    };
    return tutti;
}

std::string messaggio_atteso(const Bersaglio& b, const std::string& nome) {
    if (b.tipo == TipoBersaglio::sola_lettura)
        return b.messaggio;
    return "Impossibile salvare su \"" + nome + "\": " + b.messaggio;
}

bool salva_su_bersaglio(const Bersaglio& b, const std::string& nome,
                        const std::function<void()>& salva) {
    crea_bersaglio(b, nome);
    const std::string prima = stato_di(nome);
    {
        // Scoping the object here restores the capabilities before the state is compared again.
        std::optional<SenzaPrivilegi> senza;
        if (b.tipo == TipoBersaglio::sola_lettura) {
            senza.emplace();
            if (!senza->attivo())
                return false;
        }
        entro(un_secondo, std::string("salvataggio su ") + b.cosa, salva);
    }
    EXPECT_EQ(stato_di(nome), prima) << b.cosa;
    return true;
}

SenzaPrivilegi::SenzaPrivilegi() {
    // A non-root process lacks these capabilities already.
    if (::geteuid() != 0) {
        attivo_ = true;
        return;
    }
    if (syscall(SYS_capget, &testa_, vecchi_) != 0)
        return;
    __user_cap_data_struct nuovi[2] = {vecchi_[0], vecchi_[1]};
    // These three capabilities all sit in the first 32-bit word.
    nuovi[0].effective &=
        ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    attivo_ = syscall(SYS_capset, &testa_, nuovi) == 0;
    // Only capabilities that were actually changed get restored.
    ripristina_ = attivo_;
}

SenzaPrivilegi::~SenzaPrivilegi() {
    if (ripristina_)
        syscall(SYS_capset, &testa_, vecchi_);
}

} // namespace supporto
