#include "platform/ui/dataoptionala.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

namespace kestrova {

namespace {
// The edit's lowest date stands for "no date" and is shown as blank.
const QDate Gol(1752, 9, 14);
} // namespace

DataOptionala::DataOptionala(QWidget* parent) : QWidget(parent)
{
    m_bifa = new QCheckBox(this);
    m_bifa->setObjectName(QStringLiteral("bifa"));
    m_edit = new QDateEdit(this);
    m_edit->setObjectName(QStringLiteral("data"));
    m_edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_edit->setMinimumDate(Gol);
    m_edit->setSpecialValueText(QStringLiteral(" "));
    m_edit->setCalendarPopup(true);
    m_ultima = QDate::currentDate();
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addWidget(m_bifa);
    l->addWidget(m_edit, 1);

    connect(m_bifa, &QCheckBox::toggled, this, [this](bool on) {
        if (m_intern)
            return;
        arata();
        emit dateChanged(date());
        if (on)
            m_edit->setFocus();
    });
    connect(m_edit, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (m_intern)
            return;
        if (d == Gol || !d.isValid())
            return;
        m_ultima = d;
        if (!m_bifa->isChecked()) {
            m_intern = true;
            m_bifa->setChecked(true);
            m_intern = false;
            m_edit->setEnabled(true);
        }
        emit dateChanged(d);
    });
    arata();
}

QDate DataOptionala::date() const
{
    return m_bifa->isChecked() ? m_ultima : QDate();
}

bool DataOptionala::areData() const
{
    return m_bifa->isChecked();
}

void DataOptionala::setDate(const QDate& d)
{
    const QDate inainte = date();
    m_intern = true;
    if (d.isValid() && d > Gol) {
        m_ultima = d;
        m_bifa->setChecked(true);
    } else {
        m_bifa->setChecked(false);
    }
    arata();
    m_intern = false;
    if (date() != inainte)
        emit dateChanged(date());
}

void DataOptionala::arata()
{
    const bool vechi = m_intern;
    m_intern = true;
    m_edit->setDate(m_bifa->isChecked() ? m_ultima : Gol);
    m_edit->setEnabled(m_bifa->isChecked());
    m_intern = vechi;
}

} // namespace kestrova
