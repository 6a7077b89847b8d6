#pragma once
// The program's application object. Every window action that touches the
// database reports its own errors; should one still escape an event handler,
// it is reported here and the program goes on, so a database error never ends
// the program.

#include <QApplication>
#include <functional>

namespace kestrova {

// Runs one delivery; a database error or an amount that does not fit is
// reported with the standard error message and the delivery counts as not
// handled.
bool LivrareSigura(const std::function<bool()>& livrare);

class Aplicatie : public QApplication {
public:
    Aplicatie(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace kestrova
