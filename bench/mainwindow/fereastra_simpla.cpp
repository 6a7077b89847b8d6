// The baseline of the start-up as a whole process: the bare window, shown
// maximised, the process ending once its table has been painted.
//
//     fereastra_simpla FOLDER     (FOLDER holds Kestrova105.mdb)

#include "fereastra_simpla.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <cstdio>

namespace kestrova::bench {

// Reads the rows into table items as text, so the finished window needs no database and the
// connection is closed before it is returned. A failed open or query gives null and leaves `tabel`
// unset; main then exits with 1, which the start-up benchmark counts as a failed run.
std::unique_ptr<QMainWindow> FereastraSimpla(const QString& folder, QWidget** tabel)
{
    const QString conexiune = QStringLiteral("fereastra_simpla");
    std::unique_ptr<QMainWindow> w;
    {
        // The null returns below leave the connection registered under its name, so a later call
        // picks it up again.
        QSqlDatabase db = QSqlDatabase::contains(conexiune) ? QSqlDatabase::database(conexiune)
                                                            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexiune);
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("Kestrova105.mdb")));
        if (!db.open())
            return nullptr;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // With the left joins, an application lacking its holder or family still gives a row; NULL
        // joined by || stays NULL and shows as an empty cell.
        if (!q.exec(QStringLiteral(
                "SELECT C.NrCerere, M.Nume || ' ' || M.Prenume, M.CNP, F.Localitate || ', ' || F.Strada || ', nr. ' || F.Nr,"
                " C.VenitTotal, C.Cuantum, C.NrMembrii, C.NrCopii FROM Cereri AS C"
                " LEFT JOIN Membrii AS M ON C.MembruID1 = M.MembruID LEFT JOIN Familii AS F ON C.FamilieID = F.FamilieID"
                " ORDER BY C.CerereID LIMIT 128")))
            return nullptr;
        const int coloane = 8;
        w = std::make_unique<QMainWindow>();
        auto* t = new QTableWidget(0, coloane, w.get());
        t->verticalHeader()->hide();
        while (q.next()) {
            const int r = t->rowCount();
            t->insertRow(r);
            for (int c = 0; c < coloane; ++c)
                t->setItem(r, c, new QTableWidgetItem(q.value(c).toString()));
        }
        w->setCentralWidget(t);
        // Cells are painted on the viewport, so a paint filter has to sit there.
        if (tabel)
            *tabel = t->viewport();
    }
    // Must follow the inner block: Qt warns of a connection still in use while `db` or `q` lives.
    QSqlDatabase::removeDatabase(conexiune);
    return w;
}

} // namespace kestrova::bench

#ifndef FEREASTRA_SIMPLA_FARA_MAIN
namespace {
class SfarsitLaDesen : public QObject {
public:
    using QObject::QObject;
    // Only the first paint calls quit, which just marks the loop to end; the event passes on, so
    // the table is still drawn.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // As the program's test build: the loop ends once this paint is done.
        if (e->type() == QEvent::Paint && !m_gata) {
            m_gata = true;
            QCoreApplication::quit();
        }
        return QObject::eventFilter(o, e);
    }

private:
    bool m_gata = false;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "fereastra_simpla FOLDER\n");
        return 2;
    }
    QWidget* tabel = nullptr;
    const std::unique_ptr<QMainWindow> w = kestrova::bench::FereastraSimpla(QString::fromLocal8Bit(argv[1]), &tabel);
    if (!w)
        return 1;
    SfarsitLaDesen sfarsit;
    // Installed before the window is shown, so the first paint cannot be missed.
    tabel->installEventFilter(&sfarsit);
    w->showMaximized();
    return app.exec();
}
#endif
