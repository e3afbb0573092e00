/*
 * Starts PYTHON_DI_SISTEMA with -c and the script. Later arguments become sys.argv[1..]. It waits
 * up to 10 s for the start and 120 s for the end, then collects both output streams.
 */
#include "python_sistema.h"

#include <QProcess>
#include <QStringList>

namespace supporto {

EsitoPython esegui_python(const std::string& script, const std::vector<std::string>& argomenti) {
    QStringList args{QStringLiteral("-c"), QString::fromStdString(script)};
    for (const auto& a : argomenti)
        args << QString::fromStdString(a);
    QProcess p;
    p.start(QStringLiteral(PYTHON_DI_SISTEMA), args);
    EsitoPython r;
    if (!p.waitForStarted(10000)) {
        r.errori = "impossibile avviare " PYTHON_DI_SISTEMA;
        return r;
    }
    // Standard input is closed, so a script reading it sees end of input instead of waiting.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    r.uscita = p.readAllStandardOutput().toStdString();
    r.errori = p.readAllStandardError().toStdString();
    // After a crash, codice keeps its −1.
    if (p.exitStatus() == QProcess::NormalExit)
        r.codice = p.exitCode();
    return r;
}

} // namespace supporto
