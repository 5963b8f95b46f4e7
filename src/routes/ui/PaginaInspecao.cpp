/*
 * Shows a machine's checklist as a three-column grid and writes the edited observations back to
 * its document. Mostra reads the document into m_inspecao and preenche turns that into rows, where
 * an item row carries its (table, item) pair in column 0 so that later code can get from a row
 * back to the item. celulaMudou collects the pairs the user edits, BtnSaveClick merges just those
 * into a fresh read of the file, and the Mostra that follows empties the collection. The flag
 * m_preenchendo keeps the program's own filling from counting as editing. The user's level and
 * m_lida together decide whether saving is possible.
 */
#include "routes/ui/PaginaInspecao.h"

#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/Traducao.h"
#include "routes/ui/PrincipalRotas.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

namespace koru {

namespace {

// The table and item of a grid row (column 0); none on a title row.
constexpr int PapelItem = Qt::UserRole + 1;
// The conditions of the state buttons.
constexpr std::array<int, 4> CondicoesBotoes = {0, 1, 3, 4};
// The condition names in the language shown now.
constexpr const char* FontesCondicao[CondicoesInspecao] = {"NÃO VERIFICADO", "BOM", "ACEITAVEL", "ATENÇÃO", "RUIM"};
// Looked up at each call, so the text follows the language of the moment. The range check covers a
// condition that has no name, such as -1, which gives an empty text instead of an access outside
// the table.
QString condicaoAgora(int c) { return c >= 0 && c < CondicoesInspecao ? tr_(FontesCondicao[c]) : QString(); }

} // namespace

// Draws the picture afresh at each call: a coloured disc with a darker rim. A condition outside
// the table gives a null icon, which a button or cell shows as no image.
QIcon ImagemInspecao(int condicao)
{
    static const QColor cores[CondicoesInspecao] = {QColor(165, 165, 165), QColor(60, 170, 60), QColor(150, 200, 60),
                                                    QColor(255, 170, 0), QColor(220, 40, 40)};
    if (condicao < 0 || condicao >= CondicoesInspecao)
        return {};
    QPixmap p(32, 32);
    // A new pixmap holds undefined pixels, so it is cleared before the painter starts; otherwise
    // the corners around the disc could show rubbish.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(cores[condicao].darker(150), 2));
    g.setBrush(cores[condicao]);
    // The disc runs from 3 to 29 in a 32 pixel square. Half of the 2 pixel rim falls outside it,
    // reaching 2 and 30, so the rim is not cut at the edge.
    g.drawEllipse(QRectF(3, 3, 26, 26));
    if (condicao == 0) {
        QFont f = g.font();
        f.setPixelSize(20);
        f.setBold(true);
        g.setFont(f);
        g.setPen(Qt::white);
        g.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
    }
    return QIcon(p);
}

// Creates the widgets first and only then calls AlinhaMenu, Set_Usuario and Traduz, which use the
// layout, the tool bars and the grid without testing the pointers.
TPaginaInspecao::TPaginaInspecao(IPrincipalRotas& principal, QWidget* parent) : QWidget(parent), m_principal(principal)
{
    setObjectName(QStringLiteral("PaginaInspecao"));
    m_grade = new QGridLayout(this);
    m_grade->setContentsMargins(2, 2, 2, 2);
    m_grade->setSpacing(2);

    ToolbarInspec = new QToolBar(this);
    ToolbarInspec->setObjectName(QStringLiteral("ToolbarInspec"));
    ToolbarInspec->setIconSize(QSize(16, 16));
    BtnSave = new QToolButton(ToolbarInspec);
    BtnSave->setObjectName(QStringLiteral("BtnSave"));
    BtnSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BtnSave->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Taking the focus, the button makes an open cell editor hand its text over first.
    BtnSave->setFocusPolicy(Qt::ClickFocus);
    ToolbarInspec->addWidget(BtnSave);

    BarraEstados = new QToolBar(this);
    BarraEstados->setObjectName(QStringLiteral("BarraEstados"));
    BarraEstados->setIconSize(QSize(22, 22));
    // The button's index is not its condition: CondicoesBotoes skips condition 2, so BtnEstado[2]
    // shows condition 3 and BtnEstado[3] shows condition 4.
    for (size_t i = 0; i < BtnEstado.size(); ++i) {
        auto* b = new QToolButton(BarraEstados);
        b->setIcon(ImagemInspecao(CondicoesBotoes[i]));
        defineDica(b, FontesCondicao[CondicoesBotoes[i]]);
        BarraEstados->addWidget(b);
        connect(b, &QToolButton::clicked, this, &TPaginaInspecao::estado);
        BtnEstado[i] = b;
    }

    GridInspec = new QTableWidget(0, 3, this);
    GridInspec->setObjectName(QStringLiteral("GridInspec"));
    GridInspec->verticalHeader()->hide();
    GridInspec->horizontalHeader()->setStretchLastSection(true);
    GridInspec->setSelectionMode(QAbstractItemView::SingleSelection);
    GridInspec->setWordWrap(false);

    LabelErro = new QLabel(this);
    // The label shows file names and reader messages; as plain text, characters such as < or & in
    // them appear as they are and are not taken for markup.
    LabelErro->setTextFormat(Qt::PlainText);
    LabelErro->setWordWrap(true);
    LabelErro->hide();

    // The grid takes the middle cell (2, 1). Rows 1 and 3 and columns 0 and 2 around it stay free
    // for BarraEstados, which is not placed here but by AlinhaMenu.
    m_grade->addWidget(ToolbarInspec, 0, 0, 1, 3);
    m_grade->addWidget(GridInspec, 2, 1);
    m_grade->addWidget(LabelErro, 4, 0, 1, 3);
    m_grade->setRowStretch(2, 1);
    m_grade->setColumnStretch(1, 1);

    defineTexto(BtnSave, "Save");
    connect(BtnSave, &QToolButton::clicked, this, &TPaginaInspecao::BtnSaveClick);
    connect(GridInspec, &QTableWidget::cellChanged, this, &TPaginaInspecao::celulaMudou);
    // m_posicao starts at -1, so this call passes the "same position" test and puts the bar into
    // the layout for the first time.
    AlinhaMenu(1);
    Set_Usuario();
    Traduz();
}

void TPaginaInspecao::Traduz()
{
    retraduz(this);
    GridInspec->setHorizontalHeaderLabels({tr_("Item"), tr_("Condição"), tr_("Obs.")});
    // Conditions are translated again from m_inspecao, not from the cell text. Title rows have no
    // PapelItem value and are skipped, which matters because they have no item in column 1. The
    // setText calls raise cellChanged, but celulaMudou ignores column 1.
    for (int linha = 0; linha < GridInspec->rowCount(); ++linha)
        if (const QTableWidgetItem* c = GridInspec->item(linha, 0); c && c->data(PapelItem).isValid()) {
            const QPoint p = c->data(PapelItem).toPoint();
            GridInspec->item(linha, 1)->setText(condicaoAgora(m_inspecao.Tabelas[size_t(p.x())].Linhas[size_t(p.y())].Condicao));
        }
    if (!m_lida && !m_nome.isEmpty() && QFileInfo::exists(m_nome))
        LabelErro->setText(tr_("Erro ao abrir arquivo") + QLatin1Char('\n') + QDir::toNativeSeparators(m_nome));
}

// Everything kept about the former checklist is dropped before the new one is read. The pairs in
// m_editadas in particular index the old tables and would point at other items in the new
// document.
void TPaginaInspecao::Mostra(const QString& nome)
{
    m_nome = nome;
    m_inspecao = {};
    m_editadas.clear();
    m_lida = false;
    QString erro;
    const bool existe = !nome.isEmpty() && QFileInfo::exists(nome);
    if (existe)
        m_lida = LeInspecao(nome, &m_inspecao, &erro);
    // The error is for a file that exists but does not read; a missing file or an empty name hides
    // the label.
    LabelErro->setVisible(existe && !m_lida);
    if (existe && !m_lida)
        LabelErro->setText(tr_("Erro ao abrir arquivo") + QLatin1Char('\n') + QDir::toNativeSeparators(nome)
                           + (erro.isEmpty() ? QString() : QLatin1Char('\n') + erro));
    preenche();
    // Comes after the read because the save button's state depends on m_lida.
    Set_Usuario();
}

// Rebuilds all rows from m_inspecao. The setItem calls raise cellChanged, so m_preenchendo is set
// for the whole run and the guard clears it on every way out.
void TPaginaInspecao::preenche()
{
    m_preenchendo = true;
    const auto fim = qScopeGuard([this] { m_preenchendo = false; });
    GridInspec->clearSpans();
    GridInspec->setRowCount(0);
    QFont negrito = GridInspec->font();
    negrito.setBold(true);
    // Cells made here lack ItemIsEditable, so the edit triggers act on the observation column
    // alone.
    const auto fixo = [](const QString& texto) {
        auto* c = new QTableWidgetItem(texto);
        c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        return c;
    };
    // Each table adds one title row and then its items. Two tables of 3 and 2 items give rows 0 to
    // 6: titles on 0 and 4, and row 5 carries the pair (1, 0). Row numbers therefore never serve
    // as item numbers.
    for (int t = 0; t < int(m_inspecao.Tabelas.size()); ++t) {
        const TTabelaInspecao& tabela = m_inspecao.Tabelas[size_t(t)];
        int linha = GridInspec->rowCount();
        GridInspec->insertRow(linha);
        QTableWidgetItem* titulo = fixo(tabela.Titulo);
        titulo->setFont(negrito);
        titulo->setBackground(palette().alternateBase());
        GridInspec->setItem(linha, 0, titulo);
        GridInspec->setSpan(linha, 0, 1, 3);
        for (int i = 0; i < int(tabela.Linhas.size()); ++i) {
            const TItemInspecao& item = tabela.Linhas[size_t(i)];
            linha = GridInspec->rowCount();
            GridInspec->insertRow(linha);
            QTableWidgetItem* texto = fixo(item.Item);
            texto->setData(PapelItem, QPoint(t, i));
            GridInspec->setItem(linha, 0, texto);
            QTableWidgetItem* condicao = fixo(condicaoAgora(item.Condicao));
            condicao->setIcon(ImagemInspecao(item.Condicao));
            GridInspec->setItem(linha, 1, condicao);
            auto* obs = new QTableWidgetItem(item.Obs);
            obs->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            GridInspec->setItem(linha, 2, obs);
        }
    }
    ajustaCelulas();
}

// Accepts only a user's change to an observation. The row is turned into its (table, item) pair,
// and since the pairs form a set, editing one cell repeatedly counts once.
void TPaginaInspecao::celulaMudou(int linha, int coluna)
{
    if (m_preenchendo || coluna != 2)
        return;
    const QTableWidgetItem* c = GridInspec->item(linha, 0);
    if (!c || !c->data(PapelItem).isValid())
        return;
    const QPoint p = c->data(PapelItem).toPoint();
    m_editadas.insert({p.x(), p.y()});
}

// Reads the file again, lays the edited observations over that copy, writes it and shows the
// result. When the read or the write fails, the grid and m_editadas stay as they were, so the save
// can be repeated.
bool TPaginaInspecao::BtnSaveClick()
{
    // The tool bar is hidden from everybody else; the check holds also when it is not.
    if (m_principal.NivelUsuario() != 2 || !m_lida)
        return false;
    const QString nativo = QDir::toNativeSeparators(m_nome);
    // Only what was edited goes in, over the checklist as it stands now.
    TInspecao atual;
    QString erro;
    if (!LeInspecao(m_nome, &atual, &erro)) {
        My_Message(tr_("Erro ao salvar arquivo") + QLatin1Char('\n') + nativo + (erro.isEmpty() ? QString() : QLatin1Char('\n') + erro));
        return false;
    }
    int perdidas = 0;
    for (int linha = 0; linha < GridInspec->rowCount(); ++linha) {
        const QTableWidgetItem* c = GridInspec->item(linha, 0);
        if (!c || !c->data(PapelItem).isValid())
            continue;
        const QPoint p = c->data(PapelItem).toPoint();
        if (!m_editadas.contains({p.x(), p.y()}))
            continue;
        // The same item, unless the checklist's tables changed since it was read.
        const size_t t = size_t(p.x()), i = size_t(p.y());
        // The bounds are tested before the texts are compared. With an edited pair (0, 2) and only
        // 2 items now in table 0, the test 2 < 2 fails and the observation is counted as lost
        // instead of landing on another item.
        if (t < atual.Tabelas.size() && i < atual.Tabelas[t].Linhas.size()
            && atual.Tabelas[t].Linhas[i].Item == m_inspecao.Tabelas[t].Linhas[i].Item)
            atual.Tabelas[t].Linhas[i].Obs = GridInspec->item(linha, 2)->text();
        else
            ++perdidas;
    }
    if (!SalvaObsInspecao(m_nome, atual, &erro)) {
        My_Message(tr_("Erro ao salvar arquivo") + QLatin1Char('\n') + nativo + (erro.isEmpty() ? QString() : QLatin1Char('\n') + erro));
        return false;
    }
    // Reloading brings the grid in line with the file and empties m_editadas. The count of lost
    // observations is local, so it survives for the message below.
    Mostra(m_nome);
    if (perdidas > 0)
        My_Message(tr_("A lista de inspeção mudou depois de lida; observações não gravadas:") + QLatin1Char(' ')
                   + QString::number(perdidas) + QLatin1Char('\n') + nativo);
    return true;
}

void TPaginaInspecao::estado()
{
    if (m_principal.NivelUsuario() <= 0 || m_principal.MaquinaVirtualSelecionada())
        return;
    // The bar is off while the search runs, so a click handled in the meantime cannot start a
    // second one; the guard turns it on again however the function ends.
    BarraEstados->setEnabled(false);
    const auto fim = qScopeGuard([this] { BarraEstados->setEnabled(true); });
    m_principal.Busca_Hard();
}

// Observation cells carry the editable flag for every user; it is the edit triggers set here that
// keep anyone but level 2 from opening an editor.
void TPaginaInspecao::Set_Usuario()
{
    const bool administrador = m_principal.NivelUsuario() == 2;
    ToolbarInspec->setVisible(administrador);
    BtnSave->setEnabled(administrador && m_lida);
    GridInspec->setEditTriggers(administrador ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                                    | QAbstractItemView::AnyKeyPressed
                                              : QAbstractItemView::NoEditTriggers);
}

void TPaginaInspecao::AjustaFonteInspec(int tamanho)
{
    QFont f = GridInspec->font();
    // Qt requires a point size above zero, so 0 or a negative preference becomes 1.
    f.setPointSize(std::max(1, tamanho));
    GridInspec->setFont(f);
    preenche();
}

// Widths and heights are first set from the contents and then enlarged, so repeated calls do not
// add up: a column needing 80 pixels ends at 90 each time. Column 2 is left out because the header
// stretches it.
void TPaginaInspecao::ajustaCelulas()
{
    GridInspec->resizeColumnToContents(0);
    GridInspec->resizeColumnToContents(1);
    for (int c : {0, 1})
        GridInspec->setColumnWidth(c, GridInspec->columnWidth(c) + 10);
    GridInspec->resizeRowsToContents();
    for (int l = 0; l < GridInspec->rowCount(); ++l)
        GridInspec->setRowHeight(l, GridInspec->rowHeight(l) + 10);
}

// A position outside 0 to 3, or the present one, changes nothing. Otherwise the bar leaves its old
// layout cell before it enters the new one.
void TPaginaInspecao::AlinhaMenu(int posicao)
{
    if (posicao < 0 || posicao > 3 || posicao == m_posicao)
        return;
    m_posicao = posicao;
    m_grade->removeWidget(BarraEstados);
    // Top, right, left, bottom of the grid.
    static const int lugares[4][2] = {{1, 1}, {2, 2}, {2, 0}, {3, 1}};
    const bool vertical = posicao == 1 || posicao == 2;
    BarraEstados->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    // The pair is row, then column: position 2 gives row 2, column 0, a vertical bar left of the
    // grid. AlignTop keeps a vertical bar at the top of its cell instead of stretching it over the
    // grid's height.
    m_grade->addWidget(BarraEstados, lugares[posicao][0], lugares[posicao][1],
                       vertical ? Qt::AlignTop : Qt::Alignment());
}

} // namespace koru
