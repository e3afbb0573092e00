/*
 * Helpers for tests that touch files: whole-file reads and writes, sorted folder listings, a
 * scoped limit on file size, and a way to run a test body in a forked child in which a folder is a
 * small tmpfs. su_disco_piccolo forks, and the child sets up a private mount namespace, mounts the
 * tmpfs, runs prova and sends its text back through a pipe. The parent drains that pipe and then
 * reaps the child. riempi_disco is meant to run inside such a prova, filling the small disk until
 * the kernel refuses a write.
 */
#include "tests/support/file_prova.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace supporto {

std::string leggi_file(const std::string& nome)
{
    std::ifstream f(nome, std::ios::binary);
    // A file that cannot be opened leaves the stream failed, so the two iterators compare equal at
    // once and the result is empty.
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void scrivi_file(const std::string& nome, const std::string& testo)
{
    std::ofstream(nome, std::ios::binary) << testo;
}

// Lines are cut only at LF, so a last line with no LF after it is not returned, and a CR is
// dropped wherever it appears: "a\r\nb\n" gives {"a", "b"}.
std::vector<std::string> righe_file(const std::string& nome) {
    std::vector<std::string> r;
    std::string riga;
    for (const char c : leggi_file(nome)) {
        if (c == '\n') {
            r.push_back(riga);
            riga.clear();
        } else if (c != '\r') {
            riga += c;
        }
    }
    return r;
}

std::vector<std::string> nomi_in(const std::string& cartella) {
    std::vector<std::string> nomi;
    for (const auto& e : std::filesystem::directory_iterator(cartella))
        nomi.push_back(e.path().filename().string());
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

std::string cartella_esempi() { return std::string(FIXTURES_DIR) + "/../../fittaro/dati/"; }

FileCorti::FileCorti(rlim_t limite)
{
    ::getrlimit(RLIMIT_FSIZE, &vecchio_);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
    // The old handler is kept for the destructor.
    segnale_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit nuovo = vecchio_;
    // Only the soft limit changes, so the destructor can put the old one back without privileges.
    nuovo.rlim_cur = limite;
    ::setrlimit(RLIMIT_FSIZE, &nuovo);
}

FileCorti::~FileCorti()
{
    ::setrlimit(RLIMIT_FSIZE, &vecchio_);
    std::signal(SIGXFSZ, segnale_);
}

namespace {

constexpr int senza_disco = 77; // the child's exit status when it got no file system

bool scrivi_in(const char* nome, const std::string& testo) {
    const int fd = ::open(nome, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A single write, true only when every byte went in.
    const bool ok = ::write(fd, testo.data(), testo.size()) == static_cast<ssize_t>(testo.size());
    ::close(fd);
    return ok;
}

// A mount namespace of this process alone: directly with the rights for it, otherwise
// inside a user namespace of its own (the same user id and group id inside).
bool spazio_di_mount_proprio() {
    if (::unshare(CLONE_NEWNS) == 0)
        return true;
    // The ids are read before the unshare because, once in the new user namespace and until
    // uid_map is written, the process's own ids show as unmapped.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    // The order matters: an unprivileged process must deny setgroups before it may write gid_map.
    // Each map sends the one id to itself.
    return scrivi_in("/proc/self/setgroups", "deny") &&
           scrivi_in("/proc/self/uid_map",
                     std::to_string(uid) + " " + std::to_string(uid) + " 1") &&
           scrivi_in("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
}

} // namespace

std::optional<std::string> su_disco_piccolo(const std::string& cartella, std::size_t byte,
                                            const std::function<std::string()>& prova) {
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0)
        return "pipe: " + std::to_string(errno);
    // Stdio buffers are emptied before the fork, so the child's copies hold nothing that could be
    // written out a second time.
    std::fflush(nullptr);
    const pid_t figlio = ::fork();
    if (figlio < 0)
        return "fork: " + std::to_string(errno);
    if (figlio == 0) {
        ::close(tubo[0]);
        // Private propagation first: the new mount must not reach the parent's namespace.
        if (!spazio_di_mount_proprio() ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("disco_piccolo", cartella.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                    ("size=" + std::to_string(byte)).c_str()) != 0)
            ::_exit(senza_disco);
        std::string esito;
        try {
            // An exception from prova becomes text, so the child still reaches _exit(0) and the
            // parent can tell it apart from a crash.
            esito = prova();
        } catch (const std::exception& e) {
            esito = std::string("eccezione: ") + e.what();
        }
        std::size_t fatto = 0;
        // A partial write continues from where it stopped. A failed write ends the text early, and
        // the parent gets what arrived.
        while (fatto < esito.size()) {
            const ssize_t n = ::write(tubo[1], esito.data() + fatto, esito.size() - fatto);
            if (n <= 0)
                break;
            fatto += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(tubo[1]);
    std::string esito;
    char buf[4096];
    for (;;) {
        // The parent reads to EOF before waitpid, because a text larger than the pipe's buffer
        // would otherwise block the child while the parent waits for it. EOF comes only because
        // the parent closed its own write end.
        const ssize_t n = ::read(tubo[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        esito.append(buf, static_cast<std::size_t>(n));
    }
    ::close(tubo[0]);
    int stato = 0;
    while (::waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(stato) && WEXITSTATUS(stato) == senza_disco)
        return std::nullopt;
    if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0)
        return "il processo della prova è finito male (stato " + std::to_string(stato) + ")";
    return esito;
}

bool riempi_disco(const std::string& nome) {
    const int fd = ::open(nome.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Never more than 64 MiB: a folder on a real disk is not filled.
    const std::string blocco(4096, 'r');
    int e = 0;
    // The cap is 64 << 20 = 67108864 bytes, 16384 writes of the block. Reaching it without a
    // refusal returns false, and so does any errno other than ENOSPC.
    for (std::size_t scritti = 0; scritti < (std::size_t{64} << 20);) {
        const ssize_t n = ::write(fd, blocco.data(), blocco.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            e = errno;
            break;
        }
        scritti += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return e == ENOSPC;
}

} // namespace supporto
