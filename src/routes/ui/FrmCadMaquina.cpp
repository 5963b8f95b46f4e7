/*
 * Edits one machine record: a free grid of cells with bold marks, a dated history, two dated
 * memos, a collection period and a photo. Opening reads the file into a TCadastro and spreads it
 * over the widgets; saving gathers the widgets back into a TCadastro and writes it, so the widgets
 * hold the working copy in between. The enabled state of the save button is the "modified" flag,
 * and m_abrindo is held true while code fills widgets so that their change signals don't count as
 * edits. An empty m_nome means no record is bound, and editing is then switched off. Edited
 * history cells are written at once, while other edits wait for the save button.
 */
#include "routes/ui/FrmCadMaquina.h"

#include "platform/FormatSettings.h"
#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"
#include "platform/ui/Traducao.h"
#include "routes/ui/FotoPonto.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace koru {

namespace {

// The day number kept in the history's date cells.
constexpr int PapelData = Qt::UserRole + 1;

// QTableWidget returns null for a cell that was never filled, so this creates the item on first
// use. The grid takes ownership of it through setItem.
QTableWidgetItem* item(QTableWidget* g, int r, int c)
{
    QTableWidgetItem* i = g->item(r, c);
    if (!i) {
        i = new QTableWidgetItem;
        g->setItem(r, c, i);
    }
    return i;
}

// Reading counterpart of item(): a cell without an item reads as empty text and none is created,
// which keeps it usable from const methods.
QString texto(const QTableWidget* g, int r, int c)
{
    const QTableWidgetItem* i = g->item(r, c);
    return i ? i->text() : QString();
}

QString textoData(double d) { return temData(d) ? DateTimeToStr(d) : QString(); }

} // namespace

TFrmCadMaquina::TFrmCadMaquina(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAcceptDrops(true);
    auto* v = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    LabelNomeMaquina = new QLabel(this);
    LabelNomeMaquina->setTextFormat(Qt::PlainText);
    QFont f = LabelNomeMaquina->font();
    f.setBold(true);
    LabelNomeMaquina->setFont(f);
    BtnSaveCadastro = new QPushButton(this);
    BtnSaveCadastro->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    defineTexto(BtnSaveCadastro, "Salvar");
    // Disabled means "nothing to save": Alterado() reads this state, so enabling or disabling the
    // button anywhere also changes the answer.
    BtnSaveCadastro->setEnabled(false);
    connect(BtnSaveCadastro, &QPushButton::clicked, this, [this] { BtnSaveCadastroClick(); });
    topo->addWidget(LabelNomeMaquina, 1);
    topo->addWidget(BtnSaveCadastro);
    v->addLayout(topo);
    LabelSemCadastro = new QLabel(this);
    LabelSemCadastro->setWordWrap(true);
    defineTexto(LabelSemCadastro,
                "Sem cadastro: selecione em \"Diretório Base\" a pasta da máquina e salve nela uma configuração.");
    v->addWidget(LabelSemCadastro);
    Paginas = new QTabWidget(this);
    Paginas->addTab(montaCadastro(), QString());
    Paginas->addTab(montaHistorico(), QString());
    Paginas->addTab(montaAnalista(), QString());
    Paginas->addTab(montaFoto(), QString());
    v->addWidget(Paginas, 1);
    // aplicaVinculo() replaces the triggers with NoEditTriggers while no record is bound, so the
    // defaults are kept here, before its first call, to be put back later.
    m_gatilhosCadastro = int(GridCadastro->editTriggers());
    m_gatilhosHistorico = int(GridHistorico->editTriggers());
    resize(960, 520);
    // Has to follow the four monta calls because it touches widgets of every page. Traduz() closes
    // the sequence since the tabs were added with empty titles.
    limpa();
    aplicaVinculo();
    Traduz();
}

QWidget* TFrmCadMaquina::montaCadastro()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* barra = new QToolBar(w);
    // A null texto makes an icon-only button and a null dica leaves it without a hint.
    const auto botao = [&](const char* texto, const char* dica, QStyle::StandardPixmap icone) {
        auto* b = new QToolButton(w);
        b->setIcon(style()->standardIcon(icone));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        if (texto)
            defineTexto(b, texto);
        else
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        if (dica)
            defineDica(b, dica);
        barra->addWidget(b);
        return b;
    };
    BtnBoldCadastro = botao("Bold", "Negrito", QStyle::SP_FileDialogDetailedView);
    BtnAddColCadastro = botao("Adiciona Coluna", nullptr, QStyle::SP_ArrowRight);
    BtnDelColCadastro = botao("Remove Coluna", nullptr, QStyle::SP_ArrowLeft);
    BtnAddRowCadastro = botao("Adiciona Linha", nullptr, QStyle::SP_ArrowDown);
    BtnDelRowCadastro = botao("Remove Linha", nullptr, QStyle::SP_ArrowUp);
    BtnPastCadastro = botao("Colar", nullptr, QStyle::SP_DialogOkButton);
    BtnDeleteCadastro = botao("Delete", "Limpa Tabela", QStyle::SP_TrashIcon);
    BtnCadastroAuto = botao(nullptr, "Ajusta colunas automaticamente", QStyle::SP_BrowserReload);
    v->addWidget(barra);
    GridCadastro = new QTableWidget(2, 2, w);
    GridCadastro->horizontalHeader()->hide();
    GridCadastro->verticalHeader()->hide();
    v->addWidget(GridCadastro, 1);

    connect(BtnBoldCadastro, &QToolButton::clicked, this, [this] {
        // currentRow() and currentColumn() are -1 when no cell is current; the clamp then makes
        // the first cell the target. The insert, remove and paste buttons use the same clamp.
        QTableWidgetItem* i = item(GridCadastro, std::max(0, GridCadastro->currentRow()), std::max(0, GridCadastro->currentColumn()));
        QFont fo = i->font();
        fo.setBold(!fo.bold());
        i->setFont(fo);
        alterou();
    });
    connect(BtnAddColCadastro, &QToolButton::clicked, this, [this] {
        GridCadastro->insertColumn(std::max(0, GridCadastro->currentColumn()));
        alterou();
    });
    connect(BtnAddRowCadastro, &QToolButton::clicked, this, [this] {
        GridCadastro->insertRow(std::max(0, GridCadastro->currentRow()));
        alterou();
    });
    connect(BtnDelColCadastro, &QToolButton::clicked, this, [this] {
        if (messages().question(tr_("Remover Coluna") + QLatin1Char('?'), false, tr_("ATENÇÃO")) == Resposta::Nao)
            return;
        // The last column stays, so the grid keeps at least one cell to edit; the row button does
        // the same with the last row.
        if (GridCadastro->columnCount() > 1)
            GridCadastro->removeColumn(std::max(0, GridCadastro->currentColumn()));
        alterou();
    });
    connect(BtnDelRowCadastro, &QToolButton::clicked, this, [this] {
        if (messages().question(tr_("Remover Linha") + QLatin1Char('?'), false, tr_("ATENÇÃO")) == Resposta::Nao)
            return;
        if (GridCadastro->rowCount() > 1)
            GridCadastro->removeRow(std::max(0, GridCadastro->currentRow()));
        alterou();
    });
    connect(BtnPastCadastro, &QToolButton::clicked, this, [this] {
        const QString t = QApplication::clipboard()->text();
        if (t.isEmpty())
            return;
        // Pastes tab-separated text with the current cell as its top left corner, growing the grid
        // as needed. With cell (1,1) current in a 2x2 grid, two lines of two cells need row 1+1+1
        // = 3 and column 1+2 = 3, so the grid becomes 3x3.
        const int r0 = std::max(0, GridCadastro->currentRow()), c0 = std::max(0, GridCadastro->currentColumn());
        QStringList linhas = t.split(QLatin1Char('\n'));
        // Text ending in a line break splits into one empty piece too many, which would blank the
        // first cell of the row below the pasted block.
        if (linhas.size() > 1 && linhas.last().isEmpty())
            linhas.removeLast();
        for (int r = 0; r < linhas.size(); ++r) {
            const QStringList cels = linhas[r].split(QLatin1Char('\t'));
            if (GridCadastro->rowCount() < r0 + r + 1)
                GridCadastro->setRowCount(r0 + r + 1);
            if (GridCadastro->columnCount() < c0 + cels.size())
                GridCadastro->setColumnCount(c0 + int(cels.size()));
            for (int c = 0; c < cels.size(); ++c) {
                QString cel = cels[c];
                // Lines were split at the line feed only, so with CR LF endings the last cell of
                // each line still carries the carriage return.
                if (cel.endsWith(QLatin1Char('\r')))
                    cel.chop(1);
                item(GridCadastro, r0 + r, c0 + c)->setText(cel);
            }
        }
        ajustaColunas(GridCadastro);
        alterou();
    });
    connect(BtnDeleteCadastro, &QToolButton::clicked, this, [this] {
        if (messages().question(tr_("Limpar o Cadastro de Equipamentos") + QLatin1Char('?'), false, tr_("ATENÇÃO"))
            != Resposta::Sim)
            return;
        GridCadastro->clear();
        GridCadastro->setRowCount(2);
        GridCadastro->setColumnCount(2);
        alterou();
    });
    connect(BtnCadastroAuto, &QToolButton::clicked, this, [this] {
        ajustaColunas(GridCadastro);
        alterou();
    });
    connect(GridCadastro, &QTableWidget::itemChanged, this, [this] {
        // mostra() fills the grid cell by cell; without this guard each setText would mark the
        // record as modified and resize all the columns again.
        if (m_abrindo)
            return;
        ajustaColunas(GridCadastro);
        alterou();
    });
    return w;
}

QWidget* TFrmCadMaquina::montaHistorico()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* barra = new QToolBar(w);
    BtnDelRowHistorico = new QToolButton(w);
    BtnDelRowHistorico->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    BtnDelRowHistorico->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    defineTexto(BtnDelRowHistorico, "Remove Linha");
    BtnDeleteHistorico = new QToolButton(w);
    BtnDeleteHistorico->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    BtnDeleteHistorico->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    defineTexto(BtnDeleteHistorico, "Delete");
    defineDica(BtnDeleteHistorico, "Limpa Tabela");
    barra->addWidget(BtnDelRowHistorico);
    barra->addWidget(BtnDeleteHistorico);
    v->addWidget(barra);
    GridHistorico = new QTableWidget(1, 3, w);
    GridHistorico->verticalHeader()->hide();
    GridHistorico->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(GridHistorico, 1);
    connect(BtnDelRowHistorico, &QToolButton::clicked, this, [this] {
        if (messages().question(tr_("Remover Linha") + QLatin1Char('?'), false, tr_("ATENÇÃO")) == Resposta::Nao)
            return;
        // Taking items out of the grid can emit cellChanged, and editouHistorico() would answer by
        // re-sorting the grid and saving in the middle of the removal.
        m_abrindo = true;
        if (GridHistorico->rowCount() < 2) {
            // The only row is emptied instead of removed. takeItem() gives up the grid's
            // ownership, so the items have to be deleted here.
            for (int c = 0; c < 3; ++c)
                delete GridHistorico->takeItem(0, c);
        } else {
            GridHistorico->removeRow(std::max(0, GridHistorico->currentRow()));
        }
        garanteLinhaVazia();
        m_abrindo = false;
        // Unlike a cell edit, a removal is only marked as modified and waits for the save button.
        // The listeners are told right away because Historico() reads the grid and not the file.
        alterou();
        atualizaTodos();
    });
    connect(BtnDeleteHistorico, &QToolButton::clicked, this, [this] {
        if (messages().question(tr_("Limpar o Histórico de Equipamentos") + QLatin1Char('?'), false, tr_("ATENÇÃO"))
            != Resposta::Sim)
            return;
        m_abrindo = true;
        // clearContents() keeps the header labels set in Traduz(); clear() would drop them too.
        // The equipment grid can use clear() because its headers are hidden.
        GridHistorico->clearContents();
        GridHistorico->setRowCount(1);
        m_abrindo = false;
        alterou();
        atualizaTodos();
    });
    connect(GridHistorico, &QTableWidget::cellChanged, this, &TFrmCadMaquina::editouHistorico);
    return w;
}

QWidget* TFrmCadMaquina::montaAnalista()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    // Builds one memo block with its title and date labels. The parameters are references to the
    // members, so the call itself fills the member pointers.
    const auto memo = [&](QLabel*& titulo, QLabel*& data, QPlainTextEdit*& m, bool& mudou) {
        auto* h = new QHBoxLayout;
        titulo = new QLabel(w);
        data = new QLabel(w);
        data->setTextFormat(Qt::PlainText);
        h->addWidget(titulo);
        h->addStretch(1);
        h->addWidget(data);
        v->addLayout(h);
        m = new QPlainTextEdit(w);
        v->addWidget(m, 1);
        // mudou refers to a member flag, m_diagMudou or m_provMudou, so capturing it by reference
        // stays valid after this function returns. The flag decides at save time whether the memo
        // gets a new date.
        connect(m, &QPlainTextEdit::textChanged, this, [this, &mudou] {
            if (m_abrindo)
                return;
            mudou = true;
            alterou();
        });
    };
    memo(m_labelDiag, m_labelDataDiag, MemoDiagnostico, m_diagMudou);
    memo(m_labelProv, m_labelDataProv, MemoProvidencia, m_provMudou);
    auto* h = new QHBoxLayout;
    m_labelDias = new QLabel(w);
    SpinDiasColeta = new QSpinBox(w);
    // QSpinBox clamps to this range, so a period read from a file outside it is shown, and later
    // saved, as the nearest limit.
    SpinDiasColeta->setRange(0, PeriodoColetaMaximo);
    SpinDiasColeta->setValue(2);
    h->addWidget(m_labelDias);
    h->addWidget(SpinDiasColeta);
    h->addStretch(1);
    v->addLayout(h);
    connect(SpinDiasColeta, &QSpinBox::valueChanged, this, [this] {
        if (!m_abrindo)
            alterou();
    });
    return w;
}

QWidget* TFrmCadMaquina::montaFoto()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* h = new QHBoxLayout;
    m_abreFoto = new QPushButton(w);
    m_associaFoto = new QPushButton(w);
    h->addWidget(m_abreFoto);
    h->addWidget(m_associaFoto);
    h->addStretch(1);
    v->addLayout(h);
    FotoCadastroMaq = new QLabel(w);
    FotoCadastroMaq->setAlignment(Qt::AlignCenter);
    FotoCadastroMaq->setMinimumSize(160, 120);
    FotoCadastroMaq->setFrameShape(QFrame::StyledPanel);
    defineDica(FotoCadastroMaq, "Arraste a Foto Aqui");
    v->addWidget(FotoCadastroMaq, 1);
    connect(m_abreFoto, &QPushButton::clicked, this, [this] {
        QString arquivo;
        // The dialog starts in the folder of the bound record, or in the base folder when there is
        // none.
        const QString pasta = m_nome.isEmpty() ? m_base : QFileInfo(m_nome).absolutePath();
        if (dialogoFoto)
            arquivo = dialogoFoto(pasta);
        else
            arquivo = QFileDialog::getOpenFileName(this, QString(), pasta,
                                                   tr_(" Arquivos de imagens") + QStringLiteral(" (*.jpg *.JPG *.jpeg)"));
        // The photo is only loaded into the window here; AssociaFoto() is what writes it next to
        // the record.
        if (!arquivo.isEmpty())
            CarregaFotoArquivo(arquivo);
    });
    connect(m_associaFoto, &QPushButton::clicked, this, [this] { AssociaFoto(); });
    return w;
}

void TFrmCadMaquina::Traduz()
{
    retraduz(this);
    // With an existing record file the title shows its folder, which needs no translation, so the
    // current title is kept. Otherwise the generic title is set in the new language.
    setWindowTitle(m_nome.isEmpty() || !QFileInfo(m_nome).isFile() ? tr_("Cadastro de Máquinas") : windowTitle());
    Paginas->setTabText(0, tr_("Cadastro"));
    Paginas->setTabText(1, tr_("Histórico"));
    Paginas->setTabText(2, tr_("Analista"));
    Paginas->setTabText(3, tr_("Foto"));
    GridHistorico->setHorizontalHeaderLabels({tr_("Data"), tr_("Título"), tr_("Descritivo")});
    m_labelDiag->setText(tr_("Diagnóstico"));
    m_labelProv->setText(tr_("Providências"));
    m_labelDias->setText(tr_("Periodo das Coletas (Dias):"));
    m_abreFoto->setText(tr_("Abre Foto"));
    m_associaFoto->setText(tr_("Associa Foto"));
}

// ---- Loading and saving ------------------------------------------------------------------------

void TFrmCadMaquina::limpa()
{
    // Clearing the memos emits textChanged, which would set their changed flags and enable the
    // save button without this guard. The bound name and the save button are left to the caller.
    m_abrindo = true;
    GridCadastro->clear();
    GridCadastro->setRowCount(2);
    GridCadastro->setColumnCount(2);
    GridHistorico->clearContents();
    GridHistorico->setRowCount(1);
    MemoDiagnostico->clear();
    MemoProvidencia->clear();
    m_dataDiag = m_dataProv = 0;
    m_diagMudou = m_provMudou = false;
    mostraDatas();
    m_foto = QImage();
    mostraFoto();
    m_abrindo = false;
}

void TFrmCadMaquina::Abre_Cadastro(const QString& nome)
{
    // This must come before limpa() and before m_nome changes, because saving reads the widgets
    // and writes to the path still held in m_nome.
    if (Alterado() && !m_nome.isEmpty() && !mesmoCaminho(nome, m_nome)) {
        const QString t = tr_("O Cadastro da Máquina foi alterado.") + QLatin1Char('\n') + tr_("Salvar as Alterações")
                          + QLatin1Char('?');
        if (messages().question(t) == Resposta::Sim)
            BtnSaveCadastroClick();
    }
    limpa();
    m_nome = nome;
    m_ilegivel = false;
    // Depends on the m_nome just set: an empty name locks the editors, any other name unlocks them
    // even if the file doesn't exist yet.
    aplicaVinculo();
    QString rotulo = QFileInfo(nome).fileName();
    // The five characters are the length of the extension with its dot, in any case: "Torno.cdt1"
    // is shown as "Torno".
    if (rotulo.endsWith(QStringLiteral(".CDT1"), Qt::CaseInsensitive))
        rotulo.chop(5);
    LabelNomeMaquina->setText(rotulo);
    BtnSaveCadastro->setEnabled(false);
    // A name without a file is a new record: it stays bound with empty fields, and the first save
    // writes to that path. The listeners are still told, since the history on screen has changed.
    if (nome.isEmpty() || !QFileInfo(nome).isFile()) {
        setWindowTitle(tr_("Cadastro de Máquinas"));
        atualizaTodos();
        return;
    }
    const QString rel = caminhoRelativo(m_base, QFileInfo(nome).absolutePath());
    // The folder is shown relative to the base; when no relative path results, the full path is
    // shown instead.
    setWindowTitle(rel.isEmpty() ? QDir::toNativeSeparators(QFileInfo(nome).absolutePath()) : rel);
    m_foto = CarregaFoto(FotoDoCadastro(nome));
    mostraFoto();
    TCadastro c;
    QString erro;
    if (!LeCadastro(nome, &c, &erro)) {
        // Remembered so that the next save asks before replacing a file whose contents could not
        // be shown.
        m_ilegivel = true;
        My_Message(tr_("Não foi possível ler o cadastro") + QLatin1Char('\n') + erro);
    }
    mostra(c);
    atualizaTodos();
}

void TFrmCadMaquina::mostra(const TCadastro& c)
{
    m_abrindo = true;
    // Rows may differ in length, so the widest one sets the column count, with a minimum of two.
    // Rows of 1, 4 and 3 cells give 4 columns.
    int colunas = 2;
    for (const QStringList& l : c.Linhas)
        colunas = std::max(colunas, int(l.size()));
    GridCadastro->setRowCount(std::max(2, int(c.Linhas.size())));
    GridCadastro->setColumnCount(colunas);
    for (size_t r = 0; r < c.Linhas.size(); ++r)
        for (qsizetype k = 0; k < c.Linhas[r].size(); ++k) {
            QTableWidgetItem* i = item(GridCadastro, int(r), int(k));
            i->setText(c.Linhas[r][k]);
            QFont fo = i->font();
            // The bold table may have fewer rows or cells than the text; whatever it lacks counts
            // as not bold. The bounds are tested before the lookup, and that order must stay.
            fo.setBold(r < c.Bold.size() && size_t(k) < c.Bold[r].size() && c.Bold[r][size_t(k)]);
            i->setFont(fo);
        }
    SpinDiasColeta->setValue(c.PeriodoColeta);
    MemoDiagnostico->setPlainText(c.Diagnostico);
    MemoProvidencia->setPlainText(c.Providencias);
    m_dataDiag = c.DataDiagnostico;
    m_dataProv = c.DataProvidencias;
    // Loaded text isn't an edit: with the flags down, the next save keeps the dates read from the
    // file.
    m_diagMudou = m_provMudou = false;
    mostraDatas();
    mostraHistorico(c.Historico);
    ajustaColunas(GridCadastro);
    m_abrindo = false;
}

void TFrmCadMaquina::mostraHistorico(const std::vector<TEntradaHistorico>& h)
{
    // Called both from mostra(), where the guard is already up, and from the history edits, where
    // it is down. Restoring the earlier value keeps it up for the rest of mostra().
    const bool antes = m_abrindo;
    m_abrindo = true;
    GridHistorico->clearContents();
    GridHistorico->setRowCount(std::max<int>(1, int(h.size())));
    for (size_t r = 0; r < h.size(); ++r) {
        QTableWidgetItem* d = item(GridHistorico, int(r), 0);
        // The number under PapelData is the real date and the text only its display.
        // historicoDaGrade() reads the number, so nothing is lost by formatting and parsing again.
        // An undated entry is kept as 0 with empty text.
        d->setData(PapelData, temData(h[r].Data) ? h[r].Data : 0.0);
        d->setText(textoData(h[r].Data));
        item(GridHistorico, int(r), 1)->setText(h[r].Titulo);
        item(GridHistorico, int(r), 2)->setText(h[r].Descritivo);
    }
    garanteLinhaVazia();
    ajustaColunas(GridHistorico);
    m_abrindo = antes;
}

void TFrmCadMaquina::garanteLinhaVazia()
{
    // The blank last row is where a new entry is typed. One entry fills the single row, so a
    // second is added; with no entries the one empty row already serves.
    const int n = GridHistorico->rowCount();
    const bool vazia = n > 0 && texto(GridHistorico, n - 1, 0).isEmpty() && texto(GridHistorico, n - 1, 1).isEmpty()
                       && texto(GridHistorico, n - 1, 2).isEmpty();
    if (!vazia)
        GridHistorico->setRowCount(n + 1);
}

std::vector<TEntradaHistorico> TFrmCadMaquina::historicoDaGrade() const
{
    std::vector<TEntradaHistorico> h;
    for (int r = 0; r < GridHistorico->rowCount(); ++r) {
        TEntradaHistorico e;
        if (const QTableWidgetItem* d = GridHistorico->item(r, 0))
            e.Data = d->data(PapelData).toDouble();
        e.Titulo = texto(GridHistorico, r, 1);
        e.Descritivo = texto(GridHistorico, r, 2);
        // Drops the blank rows, among them the typing row at the end, so an index in the result
        // need not match a grid row. A date alone is enough to keep an entry.
        if (temData(e.Data) || !e.Titulo.isEmpty() || !e.Descritivo.isEmpty())
            h.push_back(std::move(e));
    }
    return h;
}

TCadastro TFrmCadMaquina::Conteudo() const
{
    // The reverse of mostra(). Empty cells are included, so the text and bold tables both have
    // exactly the shape of the grid. The history comes in grid order; the save sorts it.
    TCadastro c;
    for (int r = 0; r < GridCadastro->rowCount(); ++r) {
        QStringList l;
        std::vector<bool> b;
        for (int k = 0; k < GridCadastro->columnCount(); ++k) {
            const QTableWidgetItem* i = GridCadastro->item(r, k);
            l.append(i ? i->text() : QString());
            b.push_back(i && i->font().bold());
        }
        c.Linhas.push_back(l);
        c.Bold.push_back(std::move(b));
    }
    c.PeriodoColeta = SpinDiasColeta->value();
    c.Diagnostico = MemoDiagnostico->toPlainText();
    c.DataDiagnostico = m_dataDiag;
    c.Providencias = MemoProvidencia->toPlainText();
    c.DataProvidencias = m_dataProv;
    c.Historico = historicoDaGrade();
    return c;
}

bool TFrmCadMaquina::Alterado() const { return BtnSaveCadastro->isEnabled(); }

void TFrmCadMaquina::aplicaVinculo()
{
    // Has to run after each change of m_nome. The grids and memos are made read-only rather than
    // disabled, so their contents can still be selected and scrolled. The save button isn't in the
    // list below because its state means "modified".
    const bool vinculado = !m_nome.isEmpty();
    LabelSemCadastro->setVisible(!vinculado);
    GridCadastro->setEditTriggers(vinculado ? QAbstractItemView::EditTriggers(m_gatilhosCadastro)
                                            : QAbstractItemView::NoEditTriggers);
    GridHistorico->setEditTriggers(vinculado ? QAbstractItemView::EditTriggers(m_gatilhosHistorico)
                                             : QAbstractItemView::NoEditTriggers);
    for (QPlainTextEdit* m : {MemoDiagnostico, MemoProvidencia})
        m->setReadOnly(!vinculado);
    SpinDiasColeta->setReadOnly(!vinculado);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             BtnBoldCadastro, BtnAddColCadastro, BtnDelColCadastro, BtnAddRowCadastro, BtnDelRowCadastro, BtnPastCadastro,
             BtnDeleteCadastro, BtnCadastroAuto, BtnDelRowHistorico, BtnDeleteHistorico, m_abreFoto, m_associaFoto})
        b->setEnabled(vinculado);
}

void TFrmCadMaquina::alterou()
{
    // Changes made by code while loading don't count, and without a bound record there is no path
    // to save to.
    if (!m_abrindo && !m_nome.isEmpty())
        BtnSaveCadastro->setEnabled(true);
}

bool TFrmCadMaquina::BtnSaveCadastroClick()
{
    if (m_nome.isEmpty())
        return false;
    // The file on disk could not be read when it was opened, so what is on screen doesn't reflect
    // it. Any answer but yes leaves the file untouched and the record still modified.
    if (m_ilegivel) {
        const QString t = tr_("O cadastro gravado não pôde ser lido.") + QLatin1Char('\n') + tr_("Substituir") + QLatin1Char(' ')
                          + QDir::toNativeSeparators(m_nome) + QLatin1Char('?');
        if (messages().question(t) != Resposta::Sim)
            return false;
    }
    // A memo edited since it was loaded is dated now.
    const double agora = agoraNumero();
    if (m_diagMudou)
        m_dataDiag = agora;
    if (m_provMudou)
        m_dataProv = agora;
    // Taken after the dates above are set, because Conteudo() copies them from the members.
    TCadastro c = Conteudo();
    OrdenaHistorico(c.Historico);
    QString erro;
    if (!SalvaCadastro(m_nome, c, &erro)) {
        My_Message(tr_("Não foi possível salvar o cadastro") + QLatin1Char('\n') + erro);
        return false;
    }
    // Reached only after a successful write. After a failure the flags and the save button stay as
    // they were, so another attempt dates the memos again and nothing is taken for saved.
    m_ilegivel = false;
    m_diagMudou = m_provMudou = false;
    mostraDatas();
    BtnSaveCadastro->setEnabled(false);
    // The record itself is already written, so a failed copy is reported but the result stays
    // true.
    if (!CopiaCadastroDashBoard(m_base, m_dashBoard, m_nome, &erro))
        My_Message(tr_("Não foi possível copiar para o DashBoard") + QLatin1Char('\n') + erro);
    return true;
}

void TFrmCadMaquina::mostraDatas()
{
    m_labelDataDiag->setText(textoData(m_dataDiag));
    m_labelDataProv->setText(textoData(m_dataProv));
}

void TFrmCadMaquina::editouHistorico(int linha, int coluna)
{
    // The date handling and mostraHistorico() below change cells themselves; without this check
    // they would call this slot again.
    if (m_abrindo)
        return;
    if (coluna == 0) {
        QTableWidgetItem* d = item(GridHistorico, linha, 0);
        double dia = 0;
        const QString t = d->text().trimmed();
        m_abrindo = true;
        // A date that parses is stored as a number and rewritten in the standard format. Empty or
        // invalid text leaves the entry undated, and only the invalid one brings a message.
        if (!t.isEmpty() && TryStrToDateTime(t, dia) && temData(dia)) {
            d->setData(PapelData, dia);
            d->setText(textoData(dia));
        } else {
            if (!t.isEmpty())
                My_Message(tr_("Data inválida") + QStringLiteral(": ") + t);
            d->setData(PapelData, 0.0);
            d->setText(QString());
        }
        m_abrindo = false;
    }
    BtnSaveCadastro->setEnabled(!m_nome.isEmpty());
    std::vector<TEntradaHistorico> h = historicoDaGrade();
    OrdenaHistorico(h);
    // Rebuilds the grid in sorted order, so the edited entry may now be in another row: linha and
    // item pointers taken earlier can't be used after this.
    mostraHistorico(h);
    if (coluna == 1)
        atualizaTodos();
    // Writes the whole record, so pending edits in the equipment grid, the memos and the period
    // are saved along with the history.
    BtnSaveCadastroClick();
}

// ---- History seen by the signal frames ----------------------------------------------------------

std::vector<TEventoHistorico> TFrmCadMaquina::Historico() const
{
    // Taken from the grid, so entries not yet saved are included. Only date and title are passed
    // on, and an undated entry has date 0.
    std::vector<TEventoHistorico> r;
    for (const TEntradaHistorico& e : historicoDaGrade())
        r.push_back({temData(e.Data) ? e.Data : 0.0, e.Titulo});
    return r;
}

bool TFrmCadMaquina::AdicionaHistorico(double data, const QString& titulo)
{
    std::vector<TEntradaHistorico> h = historicoDaGrade();
    h.push_back({data, titulo, QString()});
    OrdenaHistorico(h);
    mostraHistorico(h);
    BtnSaveCadastro->setEnabled(!m_nome.isEmpty());
    // The result tells whether the record was written. It is false without a bound record, yet the
    // entry is already in the grid and the listeners are told in either case.
    const bool ok = BtnSaveCadastroClick();
    atualizaTodos();
    return ok;
}

void TFrmCadMaquina::Mostra()
{
    // showNormal() also brings the window back from a minimized state, which raise() alone would
    // not do.
    showNormal();
    raise();
    activateWindow();
}

void TFrmCadMaquina::atualizaTodos()
{
    // The callback is optional, and calling an empty std::function would throw.
    if (Atualiza_Todos)
        Atualiza_Todos();
}

// ---- Photo -------------------------------------------------------------------------------------

void TFrmCadMaquina::mostraFoto()
{
    if (m_foto.isNull()) {
        FotoCadastroMaq->setPixmap(QPixmap());
        return;
    }
    // Only the scaled copy goes to the label; m_foto keeps its full size for saving. A 4000x3000
    // photo in a 400x400 label is drawn at 400x300. The 16-pixel floor keeps the target size from
    // being empty.
    FotoCadastroMaq->setPixmap(QPixmap::fromImage(
        m_foto.scaled(FotoCadastroMaq->size().expandedTo(QSize(16, 16)), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool TFrmCadMaquina::CarregaFotoArquivo(const QString& arquivo)
{
    QImageReader r(arquivo);
    const QImage img = r.read();
    // A file that can't be decoded leaves the previous photo in place.
    if (img.isNull()) {
        My_Message(tr_("Arquivo Inválido"));
        return false;
    }
    m_foto = img;
    mostraFoto();
    return true;
}

bool TFrmCadMaquina::AssociaFoto()
{
    if (m_nome.isEmpty() || m_foto.isNull())
        return false;
    const QString foto = FotoDoCadastro(m_nome);
    if (QFileInfo::exists(foto)
        && messages().question(tr_("Arquivo existe. substituir?"), false, tr_("Confirmação")) != Resposta::Sim)
        return false;
    QString erro;
    if (!Salva_JPG(foto, m_foto, &erro)) {
        My_Message(erro);
        return false;
    }
    // A photo can be associated before the record is first saved; the copy is then left to that
    // save.
    if (QFileInfo(m_nome).isFile() && !CopiaCadastroDashBoard(m_base, m_dashBoard, m_nome, &erro))
        My_Message(tr_("Não foi possível copiar para o DashBoard") + QLatin1Char('\n') + erro);
    return true;
}

void TFrmCadMaquina::dragEnterEvent(QDragEnterEvent* e)
{
    // Only the presence of URLs is checked while dragging; whether the file is an image shows at
    // the drop, when it is read.
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void TFrmCadMaquina::dropEvent(QDropEvent* e)
{
    const QList<QUrl> urls = e->mimeData()->urls();
    if (urls.size() > 1) {
        My_Message(tr_("Só um Arquivo por vez"));
        return;
    }
    // A URL that isn't a local file gives an empty path, which fails to load and shows the invalid
    // file message. Index 3 is the photo page, by the order of the addTab calls in the
    // constructor.
    if (urls.size() == 1 && CarregaFotoArquivo(urls.first().toLocalFile()))
        Paginas->setCurrentIndex(3);
}

// ---- Window ------------------------------------------------------------------------------------

void TFrmCadMaquina::ajustaColunas(QTableWidget* g)
{
    // Widths are first computed anew from the contents, so the 4 extra pixels don't add up over
    // repeated calls: a column needing 60 is 64 each time. Widths dragged by hand are lost here.
    g->resizeColumnsToContents();
    for (int c = 0; c < g->columnCount(); ++c)
        g->setColumnWidth(c, g->columnWidth(c) + 4);
}

void TFrmCadMaquina::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    ajustaColunas(GridCadastro);
    ajustaColunas(GridHistorico);
    // The label holds a copy scaled to its earlier size, so it is scaled again from the full
    // photo.
    mostraFoto();
}

void TFrmCadMaquina::closeEvent(QCloseEvent* e)
{
    // The close is refused and the window only hidden, so the record and any unsaved edits stay in
    // the widgets until it is shown again.
    e->ignore();
    hide();
    emit Fechou();
}

} // namespace koru
