#pragma once
// A colour field: a button showing the colour, which opens the colour dialog. The value is the
// colour as the settings file holds it (a system colour stays stored until another is chosen).
#include "core/Cor.h"

#include <QToolButton>

namespace koru {

class TBotaoCor : public QToolButton {
    Q_OBJECT
public:
    explicit TBotaoCor(QWidget* parent = nullptr);
    TCor cor() const { return m_cor; }
    QColor corTela() const;
    void setCor(TCor cor);  // emits mudou when it changes

signals:
    void mudou();

private:
    void escolhe();
    TCor m_cor = clBlack;
};

} // namespace koru
