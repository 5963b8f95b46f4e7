#pragma once
// A vertical bar of collapsible groups: each group is a header button over its content, and a
// click on the header opens or closes it. Several groups may be open at once; the program opens
// and closes groups by its own rules through SetAberto, which tells only real changes.
#include <QScrollArea>
#include <QWidget>

class QToolButton;
class QVBoxLayout;

namespace koru {

class TGrupoBarra : public QWidget {
    Q_OBJECT
public:
    // caption is a Portuguese source text (translated again on a language switch).
    TGrupoBarra(const char* caption, QWidget* conteudo, QWidget* pai = nullptr);

    bool Aberto() const { return m_aberto; }
    // Opens or closes the group; abriu or fechou is emitted only when the state changes.
    void SetAberto(bool aberto);
    void Abre() { SetAberto(true); }
    void Fecha() { SetAberto(false); }
    // A caption of the program's own (plain text, not translated); the source caption comes
    // back with a language switch.
    void SetCaption(const QString& texto);
    QString Caption() const;
    QToolButton* Cabecalho() const { return m_cabecalho; }
    QWidget* Conteudo() const { return m_conteudo; }

signals:
    void abriu();
    void fechou();

private:
    void mostraEstado();
    QToolButton* m_cabecalho;
    QWidget* m_conteudo;
    bool m_aberto = false;
};

class TBarraGrupos : public QScrollArea {
    Q_OBJECT
public:
    explicit TBarraGrupos(QWidget* pai = nullptr);
    // A widget above the groups (check boxes of the bar).
    void AdicionaTopo(QWidget* w);
    TGrupoBarra* AdicionaGrupo(const char* caption, QWidget* conteudo);
    void FechaTodos();

private:
    QVBoxLayout* m_lista;
};

} // namespace koru
