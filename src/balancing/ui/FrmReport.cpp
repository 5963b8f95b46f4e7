/*
 * Lets the user draw a report template: page, variables and objects are edited on a graphics
 * scene, in property fields and in a page dialog, then saved or previewed. A change is handled as
 * two TEstadoDesenho snapshots: estado() before it, the new one put on screen by aplicaEstado, and
 * then altera, which pushes both as one undo step. The order matters, because altera reads the
 * later state from the screen. The undo stack's clean mark is the record of unsaved changes, used
 * by the caption and by perguntaSalvar. Text still being typed is taken in by confirmaEdicao
 * before a save, a question or a tab change.
 */
#include "balancing/ui/FrmReport.h"

#include "balancing/ui/BotaoCor.h"
#include "core/Cor.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/Traducao.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace koru {

namespace {

// The position in this array is the numeric value of AlinhamentoTexto: the property fields cast
// one to the other in both directions, so the order must match that enum.
const char* const Alinhamentos[] = {"Esquerda", "Centro", "Direita"};

// One undo step: the whole document before and after (templates are small).
class TComandoEstado : public QUndoCommand {
public:
    // Keeps full copies of both states, so a step needs nothing from its neighbours to be undone
    // or redone. The window is only pointed to and must outlive the step.
    TComandoEstado(TfrmReport* w, TEstadoDesenho antes, TEstadoDesenho depois, const QString& texto)
        : QUndoCommand(texto), m_w(w), m_antes(std::move(antes)), m_depois(std::move(depois))
    {
    }
    void undo() override { m_w->aplicaEstado(m_antes); }
    // QUndoStack calls redo as soon as a step is pushed, so the first call has nothing to do.
    // Later calls, after an undo, put the whole later state back.
    void redo() override
    {
        // The change is already on the page when the step is pushed.
        if (m_primeira) {
            m_primeira = false;
            return;
        }
        m_w->aplicaEstado(m_depois);
    }

private:
    TfrmReport* m_w;
    TEstadoDesenho m_antes, m_depois;
    bool m_primeira = true;
};

// Makes an action that works even when it is in no menu: adding it to the window itself is what
// activates its shortcut. The shortcut context limits the key to this window and its children, so
// the same key in another window is not taken.
QAction* acao(QWidget* dono, QMenu* menu, const char* texto, const QKeySequence& tecla = {})
{
    auto* a = new QAction(dono);
    defineTexto(a, texto);
    a->setShortcut(tecla);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    dono->addAction(a);
    if (menu)
        menu->addAction(a);
    return a;
}

} // namespace

TfrmReport::TfrmReport(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TfrmReport"));
    // Made before montaTela, because montaMenu connects the undo and redo actions to it.
    Desfazer = new QUndoStack(this);
    montaTela();
    // Puts a blank document on show, which gives the scene its page and the fields their first
    // state. It pushes no step, so the window starts without unsaved changes.
    aplicaEstado(TEstadoDesenho());
    connect(Desfazer, &QUndoStack::cleanChanged, this, &TfrmReport::atualizaTitulo);
    atualizaTitulo();
    resize(1100, 760);
}

TfrmReport::~TfrmReport()
{
    // The steps and the page refer to this window: they go first.
    Desfazer->clear();
    // Deleting the scene can still change its selection, and that signal would run
    // mostraPropriedades in a window being destroyed. The connection and the callback are
    // therefore cut, and the view let go of the scene, before the delete.
    disconnect(Cena, nullptr, this, nullptr);
    Cena->Alterou = nullptr;
    Vista->setScene(nullptr);
    delete Cena;
}

// ---- Screen -----------------------------------------------------------------------------------

void TfrmReport::montaTela()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    Menu = new QMenuBar(this);
    raiz->setMenuBar(Menu);
    Ferramentas = new QToolBar(this);
    Ferramentas->setToolButtonStyle(Qt::ToolButtonTextOnly);
    raiz->addWidget(Ferramentas);

    PageControl1 = new QTabWidget(this);
    raiz->addWidget(PageControl1, 1);
    TabDesigner = new QWidget(PageControl1);
    auto* ld = new QHBoxLayout(TabDesigner);
    auto* divisor = new QSplitter(TabDesigner);
    ld->addWidget(divisor);

    ListaVariaveis = new QTreeWidget(divisor);
    ListaVariaveis->setHeaderHidden(true);
    // The template's own categories and variable names, which its texts refer to.
    ListaVariaveis->setProperty("koruConteudo", true);
    ListaVariaveis->setMinimumWidth(160);
    // Only variables have a parent item; a double click on a category inserts nothing.
    connect(ListaVariaveis, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) {
        if (it && it->parent())
            InsereVariavel(it->text(0));
    });

    Cena = new TCenaRelatorio(this);
    Vista = new QGraphicsView(Cena, divisor);
    Vista->setDragMode(QGraphicsView::RubberBandDrag);
    Vista->setRenderHint(QPainter::Antialiasing);
    Vista->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The filter sees the resizes of the viewport, on which the zoom is fitted again.
    Vista->viewport()->installEventFilter(this);
    // Called once the objects have already moved, so estado() gives the later state. The earlier
    // one is rebuilt from it by putting back objetosAntes(); page and variables are the same in
    // both.
    Cena->Alterou = [this] {
        // A move or resize by the mouse: the page already shows it.
        TEstadoDesenho antes = estado();
        antes.objetos = Cena->objetosAntes();
        altera(antes, tr_("Mover"));
        mostraPropriedades();
    };
    connect(Cena, &QGraphicsScene::selectionChanged, this, &TfrmReport::mostraPropriedades);
    divisor->addWidget(montaPropriedades());
    divisor->setStretchFactor(1, 1);
    divisor->setSizes({180, 700, 240});
    PageControl1->addTab(TabDesigner, QString());

    TabPreview = new QWidget(PageControl1);
    auto* lp = new QVBoxLayout(TabPreview);
    Preview = new QPrintPreviewWidget(TabPreview);
    lp->addWidget(Preview);
    connect(Preview, &QPrintPreviewWidget::paintRequested, this, &TfrmReport::desenhaPreview);
    PageControl1->addTab(TabPreview, QString());
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmReport::PageControl1Change);

    // The menu and the tab texts come last: montaMenu needs Menu and Ferramentas, and traduzAbas
    // needs both tabs and the alignment box made by montaPropriedades.
    montaMenu();
    traduzAbas();
}

// The tabs are reached by position, 0 for the designer and 1 for the preview, as montaTela added
// them. The alignment items get their new words in place, so the selected index is kept.
void TfrmReport::traduzAbas()
{
    PageControl1->setTabText(0, tr_("Designer"));
    PageControl1->setTabText(1, tr_("Preview"));
    for (int i = 0; i < int(std::size(Alinhamentos)); ++i)
        cmbAlinhamento->setItemText(i, tr_(Alinhamentos[i]));
}

void TfrmReport::Traduz()
{
    // Texts set through defineTexto are renewed here; those set directly with tr_ need traduzAbas.
    retraduzJanela(this);
    traduzAbas();
    // The caption with the template's file and its mark of unsaved changes.
    atualizaTitulo();
}

void TfrmReport::montaMenu()
{
    QMenu* arquivo = Menu->addMenu(QString());
    defineTexto(arquivo, "Arquivo");
    actNovo = acao(this, arquivo, "New Report", QKeySequence::New);
    actAbrir = acao(this, arquivo, "Open...", QKeySequence::Open);
    actSalvar = acao(this, arquivo, "Save", QKeySequence::Save);
    actSalvarComo = acao(this, arquivo, "Save as...");
    arquivo->addSeparator();
    actPreview = acao(this, arquivo, "Preview");
    actPagina = acao(this, arquivo, "Page settings...");
    arquivo->addSeparator();
    actSair = acao(this, arquivo, "Exit");

    QMenu* editar = Menu->addMenu(QString());
    defineTexto(editar, "Editar");
    actDesfazer = acao(this, editar, "Undo", QKeySequence::Undo);
    actRefazer = acao(this, editar, "Redo", QKeySequence::Redo);
    editar->addSeparator();
    actRecortar = acao(this, editar, "Cut", QKeySequence::Cut);
    actCopiar = acao(this, editar, "Copy", QKeySequence::Copy);
    actColar = acao(this, editar, "Paste", QKeySequence::Paste);
    actApagar = acao(this, editar, "Delete", QKeySequence::Delete);
    actSelecionarTudo = acao(this, editar, "Select All", QKeySequence::SelectAll);
    editar->addSeparator();
    actAgrupar = acao(this, editar, "Group");
    actDesagrupar = acao(this, editar, "Ungroup");
    actEditar = acao(this, editar, "Edit");
    editar->addSeparator();
    actLocalizar = acao(this, editar, "Find", QKeySequence::Find);
    actSubstituir = acao(this, editar, "Replace", QKeySequence::Replace);
    actLocalizarProximo = acao(this, editar, "Find Next", QKeySequence::FindNext);
    editar->addSeparator();
    actFrente = acao(this, editar, "Bring to Front");
    actTras = acao(this, editar, "Send to Back");

    // These four have no menu and no key; they appear on the tool bar only.
    actTexto = acao(this, nullptr, "Texto");
    actFigura = acao(this, nullptr, "Figura");
    actLinha = acao(this, nullptr, "Linha");
    actRetangulo = acao(this, nullptr, "Retângulo");
    Ferramentas->addActions({actTexto, actFigura, actLinha, actRetangulo});

    // Holds the actions whose method takes no argument and returns nothing. SalvaModelo takes a
    // path and returns a bool, so it does not fit this type and is connected through a lambda
    // below.
    const std::pair<QAction*, void (TfrmReport::*)()> ligacoes[] = {
        {actNovo, &TfrmReport::NovoRelatorio},
        {actAbrir, &TfrmReport::AbrirClick},
        {actSalvarComo, &TfrmReport::SalvarComoClick},
        {actPreview, &TfrmReport::PreviewClick},
        {actPagina, &TfrmReport::PageSettingsClick},
        {actSair, &TfrmReport::ExitMIClick},
        {actRecortar, &TfrmReport::Recortar},
        {actCopiar, &TfrmReport::Copiar},
        {actColar, &TfrmReport::Colar},
        {actApagar, &TfrmReport::Apagar},
        {actSelecionarTudo, &TfrmReport::SelecionarTudo},
        {actAgrupar, &TfrmReport::Agrupar},
        {actDesagrupar, &TfrmReport::Desagrupar},
        {actEditar, &TfrmReport::EditarClick},
        {actLocalizar, &TfrmReport::Localizar},
        {actSubstituir, &TfrmReport::Substituir},
        {actLocalizarProximo, &TfrmReport::LocalizarProximo},
        {actFrente, &TfrmReport::TrazerParaFrente},
        {actTras, &TfrmReport::EnviarParaTras},
        {actFigura, &TfrmReport::InsereFigura},
        {actLinha, &TfrmReport::InsereLinha},
        {actRetangulo, &TfrmReport::InsereRetangulo},
    };
    for (const auto& [a, f] : ligacoes)
        connect(a, &QAction::triggered, this, f);
    connect(actSalvar, &QAction::triggered, this, [this] { SalvaModelo(); });
    connect(actTexto, &QAction::triggered, this, [this] { InsereTexto(); });
    connect(actDesfazer, &QAction::triggered, Desfazer, &QUndoStack::undo);
    connect(actRefazer, &QAction::triggered, Desfazer, &QUndoStack::redo);
    connect(Desfazer, &QUndoStack::canUndoChanged, actDesfazer, &QAction::setEnabled);
    connect(Desfazer, &QUndoStack::canRedoChanged, actRefazer, &QAction::setEnabled);
    // The stack reports only changes of these states, so the first one, with nothing to undo or
    // redo, is set by hand.
    actDesfazer->setEnabled(false);
    actRefazer->setEnabled(false);
}

// Builds the fields for a single object. Nearly all of them lead to aplicaPropriedades, which
// reads the whole set at once, so a new field needs its line there and in mostraPropriedades.
QWidget* TfrmReport::montaPropriedades()
{
    Propriedades = new QWidget(this);
    auto* form = new QFormLayout(Propriedades);
    auto linha = [&](const char* rotulo, QWidget* campo) {
        auto* l = new QLabel(Propriedades);
        defineTexto(l, rotulo);
        form->addRow(l, campo);
    };
    auto numero = [&](double min, double max) {
        auto* s = new QDoubleSpinBox(Propriedades);
        s->setRange(min, max);
        s->setDecimals(0);
        // Without keyboard tracking the value is reported when the entry is finished. With it,
        // typing 120 would apply 1, 12 and 120 and leave three undo steps.
        s->setKeyboardTracking(false);
        connect(s, &QDoubleSpinBox::valueChanged, this, &TfrmReport::aplicaPropriedades);
        return s;
    };
    edtNome = new QLineEdit(Propriedades);
    linha("Nome", edtNome);
    spnEsquerda = numero(-2000, 5000);
    spnTopo = numero(-2000, 5000);
    // Width and height may be negative for lines, which can run left or up from their start;
    // aplicaPropriedades raises them to 1 for the other types.
    spnLargura = numero(-5000, 5000);
    spnAltura = numero(-5000, 5000);
    linha("Esquerda", spnEsquerda);
    linha("Topo", spnTopo);
    linha("Largura", spnLargura);
    linha("Altura", spnAltura);
    edtTexto = new QPlainTextEdit(Propriedades);
    edtTexto->setMaximumHeight(90);
    linha("Texto", edtTexto);
    cmbFonte = new QFontComboBox(Propriedades);
    linha("Fonte", cmbFonte);
    spnTamanho = numero(1, 200);
    linha("Tamanho", spnTamanho);
    chkNegrito = new QCheckBox(Propriedades);
    chkItalico = new QCheckBox(Propriedades);
    chkMoldura = new QCheckBox(Propriedades);
    linha("Negrito", chkNegrito);
    linha("Itálico", chkItalico);
    linha("Moldura", chkMoldura);
    cmbAlinhamento = new QComboBox(Propriedades);
    for (const char* a : Alinhamentos)
        cmbAlinhamento->addItem(tr_(a));
    linha("Alinhamento", cmbAlinhamento);
    btnCor = new TBotaoCor(Propriedades);
    linha("Cor", btnCor);
    spnEspessura = numero(0, 50);
    linha("Espessura", spnEspessura);

    connect(edtNome, &QLineEdit::editingFinished, this, &TfrmReport::aplicaPropriedades);
    connect(cmbFonte, &QFontComboBox::currentFontChanged, this, &TfrmReport::aplicaPropriedades);
    for (QCheckBox* c : {chkNegrito, chkItalico, chkMoldura})
        connect(c, &QCheckBox::toggled, this, &TfrmReport::aplicaPropriedades);
    connect(cmbAlinhamento, &QComboBox::currentIndexChanged, this, &TfrmReport::aplicaPropriedades);
    connect(btnCor, &TBotaoCor::mudou, this, &TfrmReport::aplicaPropriedades);
    // The text is taken when the field loses the focus.
    edtTexto->installEventFilter(this);
    // Marks a text changed by the user. Filling the field from the selected object also emits
    // textChanged, and m_mostrando keeps that from counting as typing.
    connect(edtTexto, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_mostrando)
            edtTexto->setProperty("mudou", true);
    });
    Propriedades->setMinimumWidth(230);
    return Propriedades;
}

void TfrmReport::atualizaTitulo()
{
    // Sets the plain caption again first, so file name and mark are added to a fresh text and do
    // not pile up. The result reads like "Relatório - folha.RelBal *".
    defineTexto(this, "Relatório");
    QString t = windowTitle();
    if (!m_arquivo.isEmpty())
        t += QStringLiteral(" - ") + QFileInfo(m_arquivo).fileName();
    if (!Desfazer->isClean())
        t += QStringLiteral(" *");
    setWindowTitle(t);
}

// Rebuilds the tree with one branch per category. Variables of categories A, B and A give two
// branches, since the map finds the first A again.
void TfrmReport::mostraVariaveis()
{
    ListaVariaveis->clear();
    QMap<QString, QTreeWidgetItem*> categorias;
    for (const TVariavelModelo& v : m_variaveis) {
        // A reference into the map: a category not met before yields a null pointer there, and the
        // item made for it is stored by the same assignment.
        QTreeWidgetItem*& cat = categorias[v.Categoria];
        if (!cat) {
            cat = new QTreeWidgetItem(ListaVariaveis, {v.Categoria.trimmed()});
            cat->setExpanded(true);
        }
        new QTreeWidgetItem(cat, {v.Nome});
    }
}

// ---- Document state -------------------------------------------------------------------------

TEstadoDesenho TfrmReport::estado() const
{
    TEstadoDesenho e;
    e.pagina = m_pagina;
    e.variaveis = m_variaveis;
    e.objetos = Cena->objetos();
    return e;
}

// Gathers what goes into the file. Of each object only the item is taken; the other data of
// TObjetoDesenho lives in the editor and its undo steps.
TModeloRelatorio TfrmReport::modelo() const
{
    TModeloRelatorio m;
    m.Pagina = m_pagina;
    m.Variaveis = m_variaveis;
    for (const TObjetoDesenho& o : Cena->objetos())
        m.Itens << o.item;
    return m;
}

// The one way a whole state reaches the screen, used for edits, undo, redo and opening. It records
// no step itself; a caller that makes a change calls altera afterwards.
void TfrmReport::aplicaEstado(const TEstadoDesenho& e)
{
    // Replacing the objects loses the selection, so it is noted by position and set again after
    // defineObjetos. An edit in the property fields thus leaves its object selected.
    const QList<int> selecao = Cena->selecionados();
    m_pagina = e.pagina;
    const bool novasVariaveis = m_variaveis != e.variaveis;
    m_variaveis = e.variaveis;
    const QRectF folha = LayoutDaPagina(m_pagina).fullRectPoints();
    const QMarginsF margens = LayoutDaPagina(m_pagina).marginsPoints();
    // The scene uses 96 units per inch and the page layout gives points, 72 per inch. A page 595
    // points wide becomes about 793 units.
    const double pxPorPonto = 96.0 / 72.0;
    Cena->definePagina(folha.size() * pxPorPonto, margens * pxPorPonto);
    Cena->defineObjetos(e.objetos);
    Cena->seleciona(selecao);
    if (novasVariaveis || ListaVariaveis->topLevelItemCount() == 0)
        mostraVariaveis();
    mostraPropriedades();
}

// Expects the change to be on the page already and compares it with the state before. Equal states
// push nothing, so an action without effect does not mark the template as changed.
void TfrmReport::altera(const TEstadoDesenho& antes, const QString& texto)
{
    TEstadoDesenho depois = estado();
    if (depois == antes)
        return;
    Desfazer->push(new TComandoEstado(this, antes, std::move(depois), texto));
}

// Replaces the document with another one and starts a new history for it. It asks nothing about
// unsaved changes; the callers do that first.
void TfrmReport::mostraModelo(const TModeloRelatorio& m, const QString& arquivo)
{
    TEstadoDesenho e;
    e.pagina = m.Pagina;
    e.variaveis = m.Variaveis;
    // A template holds items only, so the second member of each object starts at 0.
    for (const TItemModelo& it : m.Itens)
        e.objetos << TObjetoDesenho{it, 0};
    // aplicaEstado restores the selection by position, which in another template would pick
    // unrelated objects.
    Cena->clearSelection();
    // The old steps hold whole states of the previous document; left in place, an undo would bring
    // that document back under the new file's name.
    Desfazer->clear();
    m_arquivo = arquivo;
    m_variaveis.clear();
    aplicaEstado(e);
    Desfazer->setClean();
    PageControl1->setCurrentWidget(TabDesigner);
    // The zoom depends on the scene's new width, and centring on the top edge works with the scale
    // just set.
    ajustaZoom();
    Vista->centerOn(Cena->sceneRect().center().x(), Cena->sceneRect().top());
    atualizaTitulo();
}

// ---- Properties -------------------------------------------------------------------------------

void TfrmReport::mostraPropriedades()
{
    const QList<int> sel = Cena->selecionados();
    // The fields describe one object. With none or several selected they are disabled and keep
    // their old contents.
    Propriedades->setEnabled(sel.size() == 1);
    if (sel.size() != 1)
        return;
    const TItemModelo o = Cena->objetos()[sel.first()].item;
    // While this is set, aplicaPropriedades ignores the signals the setters below emit. Without it
    // a half-filled panel would be written back into the object.
    m_mostrando = true;
    edtNome->setText(o.Nome);
    spnEsquerda->setValue(o.Geometria.x());
    spnTopo->setValue(o.Geometria.y());
    spnLargura->setValue(o.Geometria.width());
    spnAltura->setValue(o.Geometria.height());
    edtTexto->setPlainText(o.Texto);
    edtTexto->setProperty("mudou", false);
    cmbFonte->setCurrentFont(QFont(o.Fonte));
    spnTamanho->setValue(o.Tamanho);
    chkNegrito->setChecked(o.Negrito);
    chkItalico->setChecked(o.Italico);
    chkMoldura->setChecked(o.Moldura);
    cmbAlinhamento->setCurrentIndex(int(o.Alinhamento));
    const QColor c = o.Tipo == TipoItemModelo::Texto ? o.Cor : o.CorLinha;
    // TCor is built with red in the lowest byte, then green, then blue: red 255, green 128, blue 0
    // gives 255 + 128 * 256 = 33023.
    btnCor->setCor(TCor(c.red() | (c.green() << 8) | (c.blue() << 16)));
    spnEspessura->setValue(o.Espessura);
    const bool texto = o.Tipo == TipoItemModelo::Texto;
    for (QWidget* w : std::initializer_list<QWidget*>{edtTexto, cmbFonte, spnTamanho, chkNegrito, chkItalico, chkMoldura,
                                                      cmbAlinhamento})
        w->setEnabled(texto);
    btnCor->setEnabled(o.Tipo != TipoItemModelo::Figura);
    spnEspessura->setEnabled(o.Tipo != TipoItemModelo::Figura);
    m_mostrando = false;
}

// Copies the state, changes the one selected object in the copy from all the fields, and puts the
// copy on screen as one undo step.
void TfrmReport::aplicaPropriedades()
{
    if (m_mostrando)
        return;
    const QList<int> sel = Cena->selecionados();
    if (sel.size() != 1)
        return;
    const TEstadoDesenho antes = estado();
    TEstadoDesenho e = antes;
    TItemModelo& o = e.objetos[sel.first()].item;
    // An empty name, or one of blanks only, is not taken, and the object keeps the name it had.
    if (!edtNome->text().trimmed().isEmpty())
        o.Nome = edtNome->text().trimmed();
    double w = spnLargura->value(), h = spnAltura->value();
    // A line keeps zero or negative sizes, which give its direction. Other objects get at least 1
    // each way, so a width of -5 becomes 1.
    if (o.Tipo != TipoItemModelo::Linha) {
        w = std::max(w, 1.0);
        h = std::max(h, 1.0);
    }
    o.Geometria = QRectF(spnEsquerda->value(), spnTopo->value(), w, h);
    if (o.Tipo == TipoItemModelo::Texto) {
        o.Texto = edtTexto->toPlainText();
        o.Fonte = cmbFonte->currentFont().family();
        o.Tamanho = spnTamanho->value();
        o.Negrito = chkNegrito->isChecked();
        o.Italico = chkItalico->isChecked();
        o.Moldura = chkMoldura->isChecked();
        if (cmbAlinhamento->currentIndex() >= 0)
            o.Alinhamento = AlinhamentoTexto(cmbAlinhamento->currentIndex());
        o.Cor = btnCor->corTela();
    } else if (o.Tipo != TipoItemModelo::Figura) {
        o.CorLinha = btnCor->corTela();
    }
    if (o.Tipo != TipoItemModelo::Figura)
        o.Espessura = spnEspessura->value();
    // Several signals can arrive for one entry, and leaving a field unchanged is common; without a
    // difference the page is not rebuilt.
    if (e == antes)
        return;
    aplicaEstado(e);
    altera(antes, tr_("Propriedades"));
}

void TfrmReport::ajustaZoom()
{
    // The whole width of the page in view, never larger than its real size.
    const double largura = Cena->sceneRect().width();
    if (largura <= 0)
        return;
    // Four pixels are kept free beside the page. A scene 800 units wide in a viewport of 604
    // pixels gets 600 / 800 = 0.75; one of 1004 pixels would give 1.25 and is held at 1. Below
    // 0.25 the view scrolls instead.
    const double escala = std::clamp((Vista->viewport()->width() - 4) / largura, 0.25, 1.0);
    Vista->setTransform(QTransform::fromScale(escala, escala));
}

void TfrmReport::confirmaEdicao()
{
    // A field still being typed in (the menu takes no focus from it) counts before a save, the
    // preview or a question about changes.
    for (QDoubleSpinBox* s : {spnEsquerda, spnTopo, spnLargura, spnAltura, spnTamanho, spnEspessura})
        s->interpretText();
    if (edtTexto->property("mudou").toBool()) {
        // The mark is cleared before applying, so the same text is not applied a second time when
        // the field later loses the focus.
        edtTexto->setProperty("mudou", false);
        aplicaPropriedades();
    }
    if (edtNome->isModified()) {
        edtNome->setModified(false);
        aplicaPropriedades();
    }
}

// Watches the view for resizes and the text field for the loss of focus. It goes on to the base
// class, so neither event is held back.
bool TfrmReport::eventFilter(QObject* o, QEvent* e)
{
    if (o == Vista->viewport() && e->type() == QEvent::Resize)
        ajustaZoom();
    if (o == edtTexto && e->type() == QEvent::FocusOut && edtTexto->property("mudou").toBool()) {
        edtTexto->setProperty("mudou", false);
        aplicaPropriedades();
    }
    return QWidget::eventFilter(o, e);
}

// ---- Documents ----------------------------------------------------------------------------------

bool TfrmReport::CreateFields(const TOpcoesRelatorio& opcoes, QString* erro)
{
    TModeloRelatorio m;
    // The template is built before the question, so options that give none leave the open document
    // alone and ask nothing.
    if (!ModeloDoWizard(opcoes, &m, erro))
        return false;
    if (!perguntaSalvar()) {
        if (erro)
            *erro = tr_("O modelo aberto no editor não foi substituído.");
        return false;
    }
    mostraModelo(m, QString());
    // A new template is not saved yet.
    Desfazer->resetClean();
    atualizaTitulo();
    return true;
}

// Asks about the open document first and replaces it only after the file was read, so an
// unreadable file leaves the page as it is.
bool TfrmReport::AbreModelo(const QString& arq)
{
    if (!perguntaSalvar())
        return false;
    TModeloRelatorio m;
    QString erro;
    if (!m.carrega(arq, &erro)) {
        My_Message(erro);
        return false;
    }
    mostraModelo(m, arq);
    return true;
}

// Saves to the path given, else to the file already open, else to one asked for. It returns false
// for a cancelled dialog as well as for a failed write, and perguntaSalvar then stops what was
// under way.
bool TfrmReport::SalvaModelo(const QString& arq)
{
    confirmaEdicao();
    QString destino = arq.isEmpty() ? m_arquivo : arq;
    if (destino.isEmpty()) {
        destino = dialogo(true);
        if (destino.isEmpty())
            return false;
    }
    // "folha" becomes "folha.RelBal", while "folha.relbal" is kept as typed.
    if (!destino.endsWith(QStringLiteral(".RelBal"), Qt::CaseInsensitive))
        destino += QStringLiteral(".RelBal");
    QString erro;
    if (!modelo().salva(destino, &erro)) {
        My_Message(erro);
        return false;
    }
    // Changed only after the write succeeded, so a failed save under another name keeps the old
    // file and the mark of unsaved changes.
    m_arquivo = destino;
    Desfazer->setClean();
    // Needed besides cleanChanged: saving an unchanged template under a new name emits no such
    // signal, yet the caption must show the new file.
    atualizaTitulo();
    return true;
}

QString TfrmReport::pastaModelos() const { return PastaModelos ? PastaModelos() : QString(); }

QString TfrmReport::dialogo(bool salvar)
{
    const QString pasta = m_arquivo.isEmpty() ? pastaModelos() : QFileInfo(m_arquivo).absolutePath();
    const QString filtro = tr_("Modelo de Relatório") + QStringLiteral(" (*.RelBal)");
    if (RespondeDialogo)
        return RespondeDialogo(salvar, pasta, filtro);
    return salvar ? QFileDialog::getSaveFileName(this, QString(), pasta, filtro)
                  : QFileDialog::getOpenFileName(this, QString(), pasta, filtro);
}

// Returns true when the caller may go on. Typed text is taken in first, since it may be the only
// change. After Yes the outcome of the save decides, so a cancelled file dialog also stops the
// caller.
bool TfrmReport::perguntaSalvar(bool descartaSeNao)
{
    confirmaEdicao();
    if (Desfazer->isClean())
        return true;
    switch (messages().question(tr_("Salvar as alterações do modelo?"), true)) {
    case Resposta::Sim:
        return SalvaModelo();
    case Resposta::Nao:
        // Callers that replace the document next have no need of this; closing does, because the
        // window keeps its contents.
        if (descartaSeNao)
            descartaAlteracoes();
        return true;
    default:
        return false;
    }
}

void TfrmReport::descartaAlteracoes()
{
    // Back to the template as it was last saved or opened; one never saved goes entirely.
    if (Desfazer->cleanIndex() < 0) {
        mostraModelo(TModeloRelatorio(), QString());
        return;
    }
    // Walks to the saved state by undo or redo, whichever is needed: saved after step 2 and now at
    // 5, it undoes three; saved at 4 and now at 2, it redoes two. Only then are the steps dropped.
    Desfazer->setIndex(Desfazer->cleanIndex());
    Desfazer->clear();
    atualizaTitulo();
}

void TfrmReport::NovoRelatorio()
{
    if (!perguntaSalvar())
        return;
    mostraModelo(TModeloRelatorio(), QString());
}

void TfrmReport::AbrirClick()
{
    // The file is chosen first, so cancelling here never raises the question about unsaved
    // changes, which AbreModelo asks.
    const QString arq = dialogo(false);
    if (!arq.isEmpty())
        AbreModelo(arq);
}

void TfrmReport::SalvarComoClick()
{
    const QString arq = dialogo(true);
    // The given path takes precedence over the open file and becomes the one later saves write to.
    if (!arq.isEmpty())
        SalvaModelo(arq);
}

void TfrmReport::PageSettingsClick()
{
    // The dialog works on a copy, so Cancel leaves the page untouched.
    TPaginaModelo p = m_pagina;
    bool ok = false;
    if (RespondePagina) {
        ok = RespondePagina(&p);
    } else {
        QDialog d(this);
        d.setWindowTitle(tr_("Configuração da Página"));
        auto* form = new QFormLayout(&d);
        auto* papel = new QComboBox(&d);
        // Sizes are in millimetres and upright; the orientation is kept apart from them and does
        // not swap width and height.
        const struct {
            const char* nome;
            double l, a;
        } papeis[] = {{"A4", 210, 297}, {"A3", 297, 420}, {"A5", 148, 210}, {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6}};
        for (const auto& x : papeis)
            papel->addItem(QString::fromLatin1(x.nome));
        // Finds the template's paper with a tolerance of half a millimetre: 216 by 279 still
        // matches Letter at 215.9 by 279.4. Width and height are both compared, as Letter and
        // Legal share the width.
        for (int i = 0; i < int(std::size(papeis)); ++i)
            if (std::abs(papeis[i].l - p.Largura) < 0.5 && std::abs(papeis[i].a - p.Altura) < 0.5)
                papel->setCurrentIndex(i);
        auto* paisagem = new QCheckBox(&d);
        paisagem->setChecked(p.Orientacao == OrientacaoPagina::Paisagem);
        auto margem = [&](double v) {
            auto* s = new QDoubleSpinBox(&d);
            s->setRange(0, 100);
            s->setDecimals(1);
            s->setValue(v);
            s->setSuffix(QStringLiteral(" mm"));
            return s;
        };
        QDoubleSpinBox *esq = margem(p.MargemEsquerda), *topo = margem(p.MargemTopo), *dir = margem(p.MargemDireita),
                       *base = margem(p.MargemBase);
        form->addRow(tr_("Papel"), papel);
        form->addRow(tr_("Paisagem"), paisagem);
        form->addRow(tr_("Margem esquerda"), esq);
        form->addRow(tr_("Margem superior"), topo);
        form->addRow(tr_("Margem direita"), dir);
        form->addRow(tr_("Margem inferior"), base);
        auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        form->addRow(botoes);
        connect(botoes, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        ok = d.exec() == QDialog::Accepted;
        if (ok) {
            p.Largura = papeis[papel->currentIndex()].l;
            p.Altura = papeis[papel->currentIndex()].a;
            p.Orientacao = paisagem->isChecked() ? OrientacaoPagina::Paisagem : OrientacaoPagina::Retrato;
            p.MargemEsquerda = esq->value();
            p.MargemTopo = topo->value();
            p.MargemDireita = dir->value();
            p.MargemBase = base->value();
        }
    }
    if (!ok)
        return;
    const TEstadoDesenho antes = estado();
    TEstadoDesenho e = antes;
    e.pagina = p;
    // The new page is shown first and recorded after, as altera compares the earlier state with
    // what is on show.
    aplicaEstado(e);
    altera(antes, tr_("Página"));
}

// Switching the tab is enough: its signal runs PageControl1Change, which asks for the drawing.
void TfrmReport::PreviewClick() { PageControl1->setCurrentWidget(TabPreview); }

void TfrmReport::PageControl1Change()
{
    // Taken in before the preview is drawn, so that it shows a value still being typed in the
    // designer.
    confirmaEdicao();
    if (PageControl1->currentWidget() == TabPreview)
        Preview->updatePreview();
}

void TfrmReport::desenhaPreview(QPrinter* impressora)
{
    // Set before the painter opens, because the painter starts the first page with the layout the
    // printer has then.
    impressora->setPageLayout(LayoutDaPagina(m_pagina));
    QPainter p(impressora);
    // The variables print as the report fills them when it has no values yet: blank.
    DesenhaRelatorio(p, modelo(), m_variaveis);
}

// Goes through closeEvent, so the menu asks the same question as the window's own close button.
void TfrmReport::ExitMIClick() { close(); }

void TfrmReport::closeEvent(QCloseEvent* e)
{
    // "Não" leaves nothing of the changes for the next opening.
    if (!perguntaSalvar(true)) {
        // A cancelled question or a save that failed keeps the window open with its changes.
        e->ignore();
        return;
    }
    e->accept();
}

// Hides instead of calling close(), which would run closeEvent and its question.
void TfrmReport::FormClose()
{
    // At shutdown nobody is asked: the page is left as it is.
    hide();
}

} // namespace koru
