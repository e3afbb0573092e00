/*
 * FinestraFile builds Qt's own, non-native file dialog while LinguaItaliana holds the default
 * locale Italian, and puts the proxy TestiItaliani between the dialog and its file model to
 * rewrite the type, size and date columns. It then finds the dialog's inner list, splitter and
 * sidebar by their object names to size the columns, the window and the sidebar, skipping each
 * step when a widget is not found. LinguaItaliana restores the earlier default locale when
 * destroyed.
 */
#include "platform/windows/dialogo_file.h"

#include "platform/numbers/date_italiane.h"
#include "platform/windows/schermo.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QListView>
#include <QSplitter>
#include <QTreeView>

#include <algorithm>

namespace platform {

namespace {

// Columns of Qt's file model.
constexpr int colonna_dimensione = 1;
// Column 1 is the size, 2 the type, 3 the modification date.
constexpr int colonna_tipo = 2;
constexpr int colonna_data = 3;

// A file's size in Italian: "512 byte", "1,5 KB", "12,0 MB".
QString dimensione_italiana(qint64 byte)
{
    // Built once, on the first call.
    static const QLocale italiano(QLocale::Italian, QLocale::Italy);
    if (byte < 1024)
        return italiano.toString(byte) + QStringLiteral(" byte");
    const char* const unita[] = {"KB", "MB", "GB", "TB"};
    // 1536 bytes gives 1.5, "1,5 KB"; 12582912 gives 12288, then 12, "12,0 MB".
    double v = static_cast<double>(byte) / 1024;
    int u = 0;
    // The unit stops at TB: 2^50 bytes shows as "1024,0 TB".
    while (v >= 1024 && u < 3) {
        v /= 1024;
        ++u;
    }
    // The Italian locale writes the decimal comma.
    return italiano.toString(v, 'f', 1) + QLatin1Char(' ') + QLatin1String(unita[u]);
}

// The folder's type, the sizes and the modification dates in Italian; the rest as the file
// model says.
class TestiItaliani : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& indice, int ruolo) const override
    {
        // With no file model behind the proxy every text passes through unchanged.
        const auto* file = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!file || ruolo != Qt::DisplayRole)
            return QIdentityProxyModel::data(indice, ruolo);
        const QModelIndex origine = mapToSource(indice);
        // For files the type stays what the model says.
        if (indice.column() == colonna_tipo && file->isDir(origine))
            return QStringLiteral("Cartella");
        if (indice.column() == colonna_dimensione)
            return file->isDir(origine) ? QString() : dimensione_italiana(file->size(origine));
        if (indice.column() == colonna_data) {
            const QDateTime t = file->lastModified(origine);
            // A file with no known date shows an empty cell.
            if (!t.isValid())
                return QString();
            return data_italiana(t.date()) + QLatin1Char(' ') + ora_italiana(t.time(), false);
        }
        return QIdentityProxyModel::data(indice, ruolo);
    }
};

QString q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

// prima_ keeps the default locale as it was before it is replaced.
LinguaItaliana::LinguaItaliana() : prima_(QLocale())
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

LinguaItaliana::~LinguaItaliana() { QLocale::setDefault(prima_); }

FinestraFile::FinestraFile(bool salva, const std::string& titolo, const std::string& filtro_qt,
                           const std::string& estensione, const std::string& cartella)
    : dialogo_(nullptr, q(titolo), q(cartella))
{
    QFileDialog& d = dialogo_;
    // The proxy model and the child widgets looked up below exist only in Qt's widget dialog, not
    // the system's.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setProxyModel(new TestiItaliani(&d)); // owned by the dialog
    d.setAcceptMode(salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a new name; opening only an existing file.
    d.setFileMode(salva ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!filtro_qt.empty())
        d.setNameFilter(q(filtro_qt));
    if (!estensione.empty())
        d.setDefaultSuffix(q(estensione));

    // The name takes the room left; size, type and date as wide as what they show.
    if (auto* elenco = d.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* h = elenco->header();
        // Without this the date column would stretch instead of the name.
        h->setStretchLastSection(false);
        h->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < h->count(); ++c)
            h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    // Wide enough for the folder list, the four columns and long names, within the screen.
    d.resize(std::min(900, Screen.Width() * 9 / 10), std::min(560, Screen.Height() * 8 / 10));
    auto* divisore = d.findChild<QSplitter*>(QStringLiteral("splitter"));
    auto* luoghi = d.findChild<QListView*>(QStringLiteral("sidebar"));
    if (divisore && luoghi) {
        // Twice the frame plus 12 pixels, so the longest place name is not cut.
        const int margine = 2 * luoghi->frameWidth() + 12;
        const int luogo = luoghi->sizeHintForColumn(0) + margine;
        // A sidebar hint of 120 with a 1-pixel frame gives 134, leaving 766 of 900; the rest is
        // never below 1.
        divisore->setSizes({luogo, std::max(1, d.width() - luogo)});
    }
}

} // namespace platform
