#pragma once
// Closes every modal window that opens while it lives, after noting what it showed:
//
//   supporto::ChiudiModali chiudi;
//   form2.SpeedButton3->Click();      // the example run: report, graph, report, ...
//   EXPECT_EQ(chiudi.finestre(), (std::vector<std::string>{"rapporto", "grafico", ...}));
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTimer;
class QWidget;

namespace supporto {

struct ModaleVista {
    std::string finestra;           // "rapporto", "grafico", "guida", "immissione" or "altra"
    std::string titolo;             // the caption
    std::vector<std::string> righe; // the report window's lines
    std::string pagina;             // the help viewer's page
};

class ChiudiModali {
public:
    // guarda runs on each window once it has laid itself out, before it is closed.
    explicit ChiudiModali(std::function<void(QWidget&)> guarda = {});
    ~ChiudiModali();
    ChiudiModali(const ChiudiModali&) = delete;
    ChiudiModali& operator=(const ChiudiModali&) = delete;

    const std::vector<ModaleVista>& viste() const { return viste_; }
    // The kinds of window, in the order they opened.
    std::vector<std::string> finestre() const;

private:
    void controlla();

    std::unique_ptr<QTimer> timer_;
    std::function<void(QWidget&)> guarda_;
    std::vector<ModaleVista> viste_;
    bool in_corso_ = false;
};

} // namespace supporto
