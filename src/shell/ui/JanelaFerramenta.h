#pragma once
// How the main window reaches a tool window (preferences, routes, files, balancing, orbit,
// scheduler...): shown in its normal state and brought to the front, hidden, asked whether it is
// visible, closed at shutdown and translated again on a language switch.
#include <QPointer>
#include <QWidget>

#include <functional>

namespace koru {

class TJanelaFerramenta {
public:
    TJanelaFerramenta() = default;
    explicit TJanelaFerramenta(QWidget* janela) : m_janela(janela) {}

    QWidget* janela() const { return m_janela; }
    void Mostra();
    void Esconde();
    bool Visivel() const;
    // At shutdown (each guarded by the caller) and after a language switch; a window without
    // hooks translates its kept texts again.
    std::function<void()> FormClose;
    std::function<void()> Retraduz;
    // A window that reads from the collector: its read button enabled or disabled with the
    // main window's read controls.
    std::function<void(bool)> HabilitaLeitura;
    void retraduzJanela();

private:
    QPointer<QWidget> m_janela;
};

// Where a tool window of the given size goes when first shown: over the middle of its main
// window's rectangle `dono`, moved inside the screen's work area `area` so that its title bar,
// `titulo` pixels above its top, stays on screen.
QPoint PosicaoFerramenta(const QRect& dono, QSize tamanho, const QRect& area, int titulo);

} // namespace koru
