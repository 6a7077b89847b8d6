#pragma once
// Whether a window shows a text whole at its present size, as Qt's own
// widgets measure what they need: a list's cell (its delegate's size hint
// against the cell's rectangle, the cell inside the viewport), the text of
// an editable combo (the text against its edit field), of a line edit and a button (its
// size hint, and nothing around it clipping it). And the application's font made bold for a test, as a
// clerk's bold display settings give it.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

namespace kestrova::test {

inline bool CelulaIntreaga(const QAbstractItemView& v, const QModelIndex& i)
{
    const QRect loc = v.visualRect(i);
    const QRect vizibil = v.viewport()->rect();
    QStyleOptionViewItem o;
    o.initFrom(&v);
    o.widget = &v;
    return loc.left() >= vizibil.left() && loc.right() <= vizibil.right()
        && v.itemDelegate()->sizeHint(o, i).width() <= loc.width();
}

// The field of an editable combo: the line edit's contents less its own
// margins of two pixels on each side.
inline bool TextIntregInCombo(const QComboBox& c, const QString& text)
{
    const QLineEdit* le = c.lineEdit();
    const int loc = le ? le->contentsRect().width() - 4 : c.width();
    return QFontMetrics(c.font()).horizontalAdvance(text) <= loc;
}

// A line edit's text: the text against the style's field for it, less the
// text margins and the two pixels each side and the one of the cursor.
inline bool TextIntregInCamp(const QLineEdit& t, const QString& text)
{
    QStyleOptionFrame o;
    o.initFrom(&t);
    o.lineWidth = t.hasFrame() ? t.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, &t) : 0;
    const QRect camp = t.style()->subElementRect(QStyle::SE_LineEditContents, &o, &t).marginsRemoved(t.textMargins());
    return QFontMetrics(t.font()).horizontalAdvance(text) + 1 <= camp.width() - 2 * 2;
}

// A shown button: as wide as its text needs and nowhere clipped by the
// widgets around it (a row that scrolls, a panel too narrow).
inline bool ButonIntreg(const QPushButton& b)
{
    return b.isVisible() && b.width() >= b.sizeHint().width() && b.visibleRegion().boundingRect() == b.rect();
}

// The application's font, bold, until the end of the scope.
class FontAplicatieBold {
public:
    FontAplicatieBold() : m_vechi(QApplication::font())
    {
        QFont f = m_vechi;
        f.setBold(true);
        QApplication::setFont(f);
    }
    ~FontAplicatieBold() { QApplication::setFont(m_vechi); }
    FontAplicatieBold(const FontAplicatieBold&) = delete;
    FontAplicatieBold& operator=(const FontAplicatieBold&) = delete;

private:
    QFont m_vechi;
};

} // namespace kestrova::test
