// The baseline of the start-up as a whole process: a bare Qt window that
// opens the register on a QtSql connection of its own, shows the first 128
// applications (number, holder, CNP, address, amounts) in a table, maximised,
// and ends once the table has been painted.
//
//     fereastra_simpla FOLDER     (FOLDER holds Kestrova105.mdb)

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <cstdio>

namespace {
class SfarsitLaDesen : public QObject {
public:
    using QObject::QObject;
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
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("Kestrova105.mdb")));
    if (!db.open())
        return 1;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(
            "SELECT C.NrCerere, M.Nume || ' ' || M.Prenume, M.CNP, F.Localitate || ', ' || F.Strada || ', nr. ' || F.Nr,"
            " C.VenitTotal, C.Cuantum, C.NrMembrii, C.NrCopii FROM Cereri AS C"
            " LEFT JOIN Membrii AS M ON C.MembruID1 = M.MembruID LEFT JOIN Familii AS F ON C.FamilieID = F.FamilieID"
            " ORDER BY C.CerereID LIMIT 128")))
        return 1;
    const int coloane = 8;
    QMainWindow w;
    auto* tabel = new QTableWidget(0, coloane, &w);
    tabel->verticalHeader()->hide();
    while (q.next()) {
        const int r = tabel->rowCount();
        tabel->insertRow(r);
        for (int c = 0; c < coloane; ++c)
            tabel->setItem(r, c, new QTableWidgetItem(q.value(c).toString()));
    }
    w.setCentralWidget(tabel);
    SfarsitLaDesen sfarsit;
    tabel->viewport()->installEventFilter(&sfarsit);
    w.showMaximized();
    return app.exec();
}
