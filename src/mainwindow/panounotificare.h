#pragma once
// The main window's notice of certificates that expire this month.

#include <QStringList>
#include <QWidget>

namespace kestrova {

// The notice panel: two lines drawn at fixed places; a click opens the list
// of expiring certificates. The panel is as wide as its longer line needs.
class PanouNotificare : public QWidget {
    Q_OBJECT
public:
    explicit PanouNotificare(QWidget* parent = nullptr);
    // Draws the two lines (replacing what was drawn before).
    void Deseneaza(const QString& linia1, const QString& linia2);
    QStringList linii() const { return {m_linia1, m_linia2}; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QString m_linia1, m_linia2;
};

} // namespace kestrova
