/*
 * Reports the screen size and the area windows may cover, preferring values fixed by
 * ImpostaSchermo and ImpostaAreaDisponibile over the primary screen, and sets the hourglass
 * through Qt's override cursor. The fixed values are file-scope variables shared by every TScreen
 * call.
 */
#include "platform/windows/schermo.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <filesystem>
#include <system_error>

namespace platform {

namespace {
int larghezza_fissata = 0;
int altezza_fissata = 0;
TScreen::Area area_fissata;

// Reads the /proc/self/exe link. On an error the path is empty, so titolo_applicazione becomes
// empty and cartella_programma gives "/".
std::filesystem::path eseguibile()
{
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : p;
}

// Without a QGuiApplication there is no screen, so callers report sizes of 0 and an empty area.
QScreen* primario()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                       : nullptr;
}
} // namespace

TScreen Screen;
std::string titolo_applicazione = eseguibile().filename().string();

int TScreen::Width() const
{
    if (larghezza_fissata > 0)
        return larghezza_fissata;
    QScreen* s = primario();
    return s ? s->geometry().width() : 0;
}

int TScreen::Height() const
{
    if (altezza_fissata > 0)
        return altezza_fissata;
    QScreen* s = primario();
    return s ? s->geometry().height() : 0;
}

TScreen::Area TScreen::AreaDisponibile() const
{
    if (area_fissata.larghezza > 0 && area_fissata.altezza > 0)
        return area_fissata;
    // Fixing either dimension is enough: the area is then the whole fixed screen from 0,0, and a
    // dimension left at 0 falls back to the real screen.
    if (larghezza_fissata > 0 || altezza_fissata > 0)
        return {0, 0, Width(), Height()};
    QScreen* s = primario();
    if (!s)
        return {};
    const QRect r = s->availableGeometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

void TScreen::Cursor(int c)
{
    if (c == cursore_)
        return;
    const bool app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    // Only the hourglass pushes an override cursor, so one is popped only on leaving the
    // hourglass. The early return above keeps the pushes and pops balanced.
    if (app && cursore_ == crHourGlass)
        QGuiApplication::restoreOverrideCursor();
    cursore_ = c;
    if (app && c == crHourGlass)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void ImpostaSchermo(int larghezza, int altezza)
{
    larghezza_fissata = larghezza;
    altezza_fissata = altezza;
}

void ImpostaAreaDisponibile(const TScreen::Area& a) { area_fissata = a; }

std::string cartella_programma()
{
    std::string c = eseguibile().parent_path().string();
    if (c.empty() || c.back() != '/')
        c += '/';
    return c;
}

} // namespace platform
