#pragma once
// "Inspeção": the checklist of the machine focused in the route runner. The grid shows each
// table's title and its items with their condition and observation; an administrator edits
// the observations and writes them into the checklist with "Save". The four state buttons
// stand beside the grid where the menu-position preference puts them; pressing one looks for
// the collector when an inspector is logged in and the link is no virtual machine. The grid's
// font follows the inspection font preference.
#include "routes/Inspecao.h"

#include <QPair>
#include <QSet>
#include <QWidget>

#include <array>

class QGridLayout;
class QIcon;
class QLabel;
class QTableWidget;
class QToolBar;
class QToolButton;

namespace koru {

class IPrincipalRotas;

class TPaginaInspecao : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaInspecao(IPrincipalRotas& principal, QWidget* parent = nullptr);

    // Shows the checklist nome (a full path; empty: none). A missing file shows an empty grid;
    // one that does not read is said on the page, and nothing can be saved over it.
    void Mostra(const QString& nome);
    const QString& NomeInspec() const { return m_nome; }
    // The checklist shown was read (a missing or unreadable one was not).
    bool Lida() const { return m_lida; }
    const TInspecao& Inspecao() const { return m_inspecao; }

    // "Save": the observations edited since the checklist was read written into it, the rest of
    // the document as it is on disk now. Only for an administrator; false when nothing was
    // written (a failure is said).
    bool BtnSaveClick();
    // The grid's font size; the cells sized to their contents with 10 pixels of room.
    void AjustaFonteInspec(int tamanho);
    // The state buttons at the top (0), right (1), left (2) or bottom (3) of the grid.
    void AlinhaMenu(int posicao);
    int PosicaoMenu() const { return m_posicao; }
    // The save tool bar and the editing of observations follow the user's level.
    void Set_Usuario();
    void Traduz();

    QTableWidget* GridInspec;
    QToolBar* ToolbarInspec;
    QToolButton* BtnSave;
    QToolBar* BarraEstados;
    // "NÃO VERIFICADO", "BOM", "ATENÇÃO", "RUIM".
    std::array<QToolButton*, 4> BtnEstado{};
    QLabel* LabelErro;

private:
    void preenche();
    void estado();
    void celulaMudou(int linha, int coluna);
    void ajustaCelulas();

    IPrincipalRotas& m_principal;
    QGridLayout* m_grade;
    QString m_nome;
    bool m_lida = false;
    TInspecao m_inspecao;
    // The observations edited since the checklist was read: (table, item).
    QSet<QPair<int, int>> m_editadas;
    bool m_preenchendo = false;
    int m_posicao = -1;
};

// The picture of an inspection condition (0 to 4).
QIcon ImagemInspecao(int condicao);

} // namespace koru
