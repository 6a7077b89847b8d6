#pragma once
// Small pieces shared by the decision and inquiry windows: reading the number
// a field holds, the coded lists, the date text and the field filters.

#include "platform/currency/currency.h"

#include <QDate>
#include <QString>
#include <cstdint>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kestrova::decizii {

// The leading number of a text ("12,5" and "12.5" both give 12.5; "12abc"
// gives 12; an empty or non-numeric text gives 0).
Currency ValoareNumerica(const QString& text);
// The nearest whole number of the leading number, halves to the even neighbour,
// kept inside the 32-bit range.
qint32 ValoareIntreaga(const QString& text);
// The year as typed; 0 to 99 read by the two-digit rule (0-29: 2000-2029, 30-99: 1930-1999).
int AnPatruCifre(int an);

// Fills a combo with the rows of a DateGen list (code as item data, text in
// lower case); no row chosen.
void IncarcaListaDateGen(QComboBox* combo, int tip);
// Fills a combo with the months 1 to 12 by name; no row chosen.
void IncarcaLuni(QComboBox* combo);
// Chooses the row with the code; no row when no row has it.
void AlegeCod(QComboBox* combo, qint64 cod);
// The code of the chosen row; 0 when none is chosen.
int CodAles(const QComboBox* combo);

// The editors' top panel: the information image and the header `lblInfo`.
QWidget* PanouInfo(QWidget* fereastra, QLabel*& lblInfo, const QString& text);
// The editors' bottom row: OK and cancel, with their hints.
QHBoxLayout* ButoaneJos(QWidget* fereastra, QPushButton*& cmdOK, QPushButton*& cmdCancel, const QString& sugestieOK);

// The field takes only digits and the given separators ("" for digits only).
void CifreSi(QLineEdit* camp, const QString& separatori);

} // namespace kestrova::decizii
