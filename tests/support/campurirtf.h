#pragma once
// The placeholders a document template's text holds, read from the text:
// what the tests compare the program's own lists of each template's
// placeholders with.

#include <QByteArray>
#include <QList>

namespace kestrova::test {

// The placeholders ("#NrC#": "#", letters, digits or "_", "#") of a text,
// each once, in the order they first appear ("##data##" gives "#data#").
inline QList<QByteArray> CampuriRtf(const QByteArray& text)
{
    const auto litera = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    QList<QByteArray> campuri;
    qsizetype i = text.indexOf('#');
    while (i >= 0) {
        qsizetype j = i + 1;
        while (j < text.size() && litera(text[j]))
            ++j;
        if (j < text.size() && text[j] == '#' && j > i + 1) {
            const QByteArray camp = text.mid(i, j - i + 1);
            if (!campuri.contains(camp))
                campuri.append(camp);
            i = text.indexOf('#', j + 1);
        } else {
            i = text.indexOf('#', j);
        }
    }
    return campuri;
}

} // namespace kestrova::test
