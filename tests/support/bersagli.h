#pragma once
// Targets a save must refuse at once and leave as they are, for every writer:
//
//   for (const supporto::Bersaglio& b : supporto::bersagli())
//       supporto::salva_su_bersaglio(b, nome, [&] { ... the save ... });
#include <linux/capability.h>

#include <functional>
#include <string>
#include <vector>

namespace supporto {

enum class TipoBersaglio { pipe, cartella, dispositivo, sola_lettura };

struct Bersaglio {
    const char* cosa;
    TipoBersaglio tipo;
    const char* messaggio; // what the refusal says after the target's name
};

// A FIFO no one reads, a folder, a link to /dev/full, a read-only file in a writable folder.
const std::vector<Bersaglio>& bersagli();
// The whole text with which a save onto b at nome is refused.
std::string messaggio_atteso(const Bersaglio& b, const std::string& nome);

// Makes b under nome and runs salva, which must end within un_secondo (a wait ends the
// process, naming b), without the rights that let root ignore permissions where b needs it;
// then b must be as it was. false when b could not be tried: those rights cannot be dropped.
bool salva_su_bersaglio(const Bersaglio& b, const std::string& nome,
                        const std::function<void()>& salva);
// What a test that skipped the read-only case says.
inline constexpr const char* sola_lettura_non_provata =
    "i diritti che ignorano i permessi non si possono togliere: il file di sola lettura non è "
    "stato provato";

// Without the rights that let root ignore file permissions, for as long as it lives (on this
// thread). attivo() is false when they cannot be dropped.
class SenzaPrivilegi {
public:
    SenzaPrivilegi();
    ~SenzaPrivilegi();
    SenzaPrivilegi(const SenzaPrivilegi&) = delete;
    SenzaPrivilegi& operator=(const SenzaPrivilegi&) = delete;
    bool attivo() const { return attivo_; }

private:
    __user_cap_header_struct testa_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct vecchi_[2]{};
    bool attivo_ = false;
    bool ripristina_ = false;
};

} // namespace supporto
