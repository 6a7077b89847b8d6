#pragma once
// Texts at an editor's limit, made of realistic words.

#include <QString>
#include <QStringList>

namespace kestrova::test {

// A text of exactly `limit` characters made of the words in turn, from the
// word at `start`, blanks between them; the last word is cut where the
// limit falls.
inline QString textAtLimit(int limit, const QStringList& words, int start = 0)
{
    QString t;
    if (words.isEmpty())
        return t;
    qsizetype i = start;
    for (; t.size() < limit; ++i)
        t += (t.isEmpty() ? QString() : QStringLiteral(" ")) + words[i % words.size()];
    t.truncate(limit);
    // Cut right after a blank: the first letter of the word cut instead.
    if (t.endsWith(u' '))
        t.back() = words[(i - 1) % words.size()].front();
    return t;
}

} // namespace kestrova::test
