#pragma once
// A list of lines an import tells the clerk (the rows it leaves out, the
// families that change number, ...): how many, the first ones for a
// message, and every line kept in a temporary file past those, so that the
// memory an import takes does not grow with what it has to tell. The file
// has no name in the folder (it goes when the last copy of the list does,
// or when the program is killed).
//
// Copies share the file and each sees its own lines: lines added to one
// copy are never seen by another.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace kestrova {

class ListaRanduri {
public:
    // How many of the first lines a message shows.
    static constexpr qsizetype InMesaj = 10;

    ListaRanduri& operator<<(const QString& rand);

    qsizetype size() const { return m_numar; }
    bool isEmpty() const { return m_numar == 0; }
    // More lines than a message shows.
    bool lunga() const { return m_numar > InMesaj; }
    // The first lines, at most InMesaj.
    const QStringList& primele() const { return m_primele; }
    // Every line to `f`, in order, one at a time; false when the lines past
    // the first ones could not be read back.
    bool fiecare(const std::function<void(const QString&)>& f) const;
    // Every line, in order (a short list, or a test's).
    QStringList toate() const;

private:
    struct Rest;
    QStringList m_primele;
    qsizetype m_numar = 0;
    // The lines past the first ones: in the file, its first m_octeti bytes
    // this list's; in memory when no file could be written.
    std::shared_ptr<Rest> m_rest;
    qint64 m_octeti = 0;
    QStringList m_inMemorie;
};

} // namespace kestrova
