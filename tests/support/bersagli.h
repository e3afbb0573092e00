#pragma once
// Targets a save must refuse at once and leave as they are, for every writer:
//
//   for (const supporto::Bersaglio& b : supporto::bersagli()) {
//       supporto::crea_bersaglio(b, nome);
//       const std::string prima = supporto::stato_di(nome);
//       ... the save, within supporto::un_secondo ...
//       EXPECT_EQ(supporto::stato_di(nome), prima);
//   }
#include <linux/capability.h>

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
// Makes it under nome (whatever was there goes).
void crea_bersaglio(const Bersaglio& b, const std::string& nome);
// What a target is, as lstat and its content show it: equal before and after a refused save.
std::string stato_di(const std::string& nome);
// The whole text with which a save onto b at nome is refused.
std::string messaggio_atteso(const Bersaglio& b, const std::string& nome);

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
