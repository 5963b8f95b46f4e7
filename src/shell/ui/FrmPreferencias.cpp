/*
 * Shows and edits the program's preferences in a fixed-size window of tabbed pages, and refuses to
 * close while a folder it checks does not exist. The page builders make the bound controls through
 * Vinculos, which ties each to a member of ValoresPreferencias. A user's change goes to the model
 * through altera; the model's alterado signal runs atualiza, which puts the values back into the
 * controls with their handlers muted and then sets derived state such as enabled buttons and the
 * splitter preview. Saving waits for WMClose and goes through the hooks in Acoes, which may be
 * unset.
 */
#include "shell/ui/FrmPreferencias.h"

#include "platform/FormatSettings.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/Imagens.h"
#include "platform/ui/Traducao.h"
#include "shell/Configuracoes.h"
#include "shell/ModeloPreferencias.h"
#include "shell/ui/PainelUsuarios.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <map>
#include <vector>

namespace koru {

using V = ValoresPreferencias;

namespace {

// The tabs in their order, with their captions.
constexpr const char* Paginas[] = {"Diretórios", "Janelas", "Espectros", "Gráficos", "Inspeção Sensitiva",
                                   "Diversos", "A.B.A.", "Comando Externo"};

QLabel* rotulo(QWidget* pai, const char* texto)
{
    auto* l = new QLabel(pai);
    defineTexto(l, texto);
    return l;
}

// A null title leaves the box without a caption, as the first box of the "Gráficos" page uses it.
QGroupBox* caixa(QWidget* pai, const char* titulo)
{
    auto* g = new QGroupBox(pai);
    if (titulo)
        defineTexto(g, titulo);
    return g;
}

// Rows of a caption and a control at its own size.
QFormLayout* formulario(QWidget* pai = nullptr)
{
    // Without a parent the form belongs to nobody until the caller adds it to another layout, so
    // every call with no argument must be followed by addLayout.
    auto* f = new QFormLayout(pai);
    f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return f;
}

// A control followed by its unit.
QWidget* comUnidade(QWidget* pai, QWidget* campo, const char* unidade)
{
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    // Callers create the field with the page as its parent; here it moves into the wrapper, so
    // that field and unit are placed, shown and destroyed together.
    campo->setParent(w);
    l->addWidget(campo);
    l->addWidget(rotulo(w, unidade));
    // The stretch takes the spare width, which keeps the unit right beside its field.
    l->addStretch(1);
    return w;
}

// A colour as the settings hold it (red in the low byte) and as the screen shows it.
QColor corTela(qint32 cor) { return QColor::fromRgb(CorRGB(cor)); }
// The inverse of corTela: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023. The alpha
// channel is dropped.
qint32 corSettings(const QColor& c) { return qint32(c.red() | (c.green() << 8) | (c.blue() << 16)); }

// A splitter's first pane as a percentage of both.
int porCento(const QSplitter* s)
{
    const QList<int> t = s->sizes();
    // The sum is zero when the splitter does not have exactly two panes or has not been laid out
    // yet; the result is then -1, which callers must not store as a position.
    const int soma = t.size() == 2 ? t[0] + t[1] : 0;
    // Sizes of 300 and 100 give 75. An exact half goes to the even number in the default rounding
    // mode, so 1 and 7 (12.5) give 12.
    return soma > 0 ? int(std::nearbyint(100.0 * t[0] / soma)) : -1;
}

// QSplitter shares out its real length in proportion to the sizes given, so only their ratio
// matters: 30 becomes 3000 and 7000. A percentage below 0 or above 100 gives one pane a weight of
// zero, never a negative one.
void poePorCento(QSplitter* s, int p)
{
    // A splitter already at this percentage is left alone. Otherwise the refresh that follows a
    // drag would shift the handle by the pixels lost in rounding to whole percents.
    if (porCento(s) != p)
        s->setSizes({std::max(p, 0) * 100, std::max(100 - p, 0) * 100});
}

} // namespace

// ---- Radio groups and colour fields -------------------------------------------------------

TGrupoRadios::TGrupoRadios(const char* titulo, std::initializer_list<const char*> itens, int colunas, QWidget* pai)
    : QGroupBox(pai), m_grupo(new QButtonGroup(this))
{
    if (titulo)
        defineTexto(this, titulo);
    auto* l = new QGridLayout(this);
    int i = 0;
    for (const char* t : itens) {
        auto* r = new QRadioButton(this);
        defineTexto(r, t);
        // The button's id is its position in the list, and ItemIndex, SetItemIndex and the value
        // stored in the model all use it. Changing the order of the captions therefore changes
        // what a stored number selects.
        m_grupo->addButton(r, i);
        // The buttons fill the grid row by row: with two columns, item 3 lands in row 1, column 1.
        // `colunas` must not be zero.
        l->addWidget(r, i / colunas, i % colunas);
        ++i;
    }
}

// Null when no button has this id.
QRadioButton* TGrupoRadios::item(int i) const { return qobject_cast<QRadioButton*>(m_grupo->button(i)); }

// Gives -1 while no button is checked.
int TGrupoRadios::ItemIndex() const { return m_grupo->checkedId(); }

void TGrupoRadios::SetItemIndex(int i)
{
    // Blocking the group silences idToggled, so setting the index from code does not look like a
    // user's choice to whoever listens to the group.
    const QSignalBlocker b(m_grupo);
    if (QAbstractButton* r = m_grupo->button(i)) {
        r->setChecked(true);
    } else if (QAbstractButton* marcado = m_grupo->checkedButton()) {
        // An index without a button, such as -1, means no choice. An exclusive group does not let
        // its checked button be unchecked, so exclusivity is lifted for that one step and restored
        // at once.
        m_grupo->setExclusive(false);
        marcado->setChecked(false);
        m_grupo->setExclusive(true);
    }
}

TColorEdit::TColorEdit(QWidget* pai) : QPushButton(pai)
{
    setMinimumWidth(70);
    SetCor(0);
}

void TColorEdit::SetCor(qint32 cor)
{
    m_cor = cor;
    QPixmap p(44, 14);
    p.fill(corTela(cor));
    QPainter g(&p);
    g.setPen(Qt::darkGray);
    // An outline drawn with a one-pixel pen covers one pixel more than its width and height;
    // without the -1 the right and bottom edges would fall outside the pixmap.
    g.drawRect(0, 0, p.width() - 1, p.height() - 1);
    // The painter has to finish with the pixmap before the icon takes it.
    g.end();
    setIcon(QIcon(p));
    setIconSize(p.size());
}

// ---- The controls bound to the model ------------------------------------------------------

// Each control shows its value of the model and changes the model; the list of refreshers puts
// the model's values into the controls without running their changes.
struct TFrmPreferencias::Vinculos {
    // Fields are named by pointers to members of V, so one helper serves every field of the same
    // type. The handlers and refreshers capture `this`, so the struct must stay at one address: it
    // is built once on the heap and must not be copied or moved.
    ModeloPreferencias& m;
    std::vector<std::function<void()>> atualiza;
    // Filled by pasta() and read by DefinePasta, which finds through it the model field that
    // belongs to a folder control.
    std::map<QLineEdit*, QString V::*> pastas;
    bool atualizando = false;

    // Every handler made by these helpers writes through here. While atualiza is filling the
    // controls the call does nothing; without that check each control being refreshed would write
    // back to the model and could start another refresh.
    void muda(const std::function<void(V&)>& f)
    {
        if (!atualizando)
            m.altera(f);
    }
    const V& v() const { return m.valores(); }

    QSpinBox* spin(QWidget* pai, int minimo, int maximo, int V::*campo)
    {
        auto* s = new QSpinBox(pai);
        // The range is set before the handler is connected. A new spin box holds 0, so a minimum
        // of 10 moves it to 10 at once, and a connected handler would write that 10 over the
        // model's value.
        s->setRange(minimo, maximo);
        QObject::connect(s, &QSpinBox::valueChanged, s, [this, campo](int x) { muda([&](V& n) { n.*campo = x; }); });
        // A model value outside the range is shown at the nearest limit but stays as it is in the
        // model, because handlers are muted during a refresh. With a range of 10 to 50, a stored 5
        // shows as 10 until the user changes it.
        atualiza.push_back([this, s, campo] { s->setValue(v().*campo); });
        return s;
    }
    QCheckBox* check(QWidget* pai, const char* caption, bool V::*campo)
    {
        auto* c = new QCheckBox(pai);
        defineTexto(c, caption);
        QObject::connect(c, &QCheckBox::toggled, c, [this, campo](bool x) { muda([&](V& n) { n.*campo = x; }); });
        atualiza.push_back([this, c, campo] { c->setChecked(v().*campo); });
        return c;
    }
    // Two radio buttons of one choice: `sim` checked is true.
    void par(QRadioButton* sim, QRadioButton* nao, bool V::*campo)
    {
        // The group makes these two exclusive with each other alone, whatever other radio buttons
        // share their parent.
        auto* g = new QButtonGroup(sim->parent());
        g->addButton(sim);
        g->addButton(nao);
        // One handler is enough: checking `nao` makes the group uncheck `sim`, whose
        // toggled(false) then stores false.
        QObject::connect(sim, &QRadioButton::toggled, sim, [this, campo](bool x) { muda([&](V& n) { n.*campo = x; }); });
        atualiza.push_back([this, sim, nao, campo] {
            const QSignalBlocker b(nao);
            (v().*campo ? sim : nao)->setChecked(true);
        });
    }
    QRadioButton* radio(QWidget* pai, const char* caption)
    {
        auto* r = new QRadioButton(pai);
        defineTexto(r, caption);
        return r;
    }
    // A titled box with the two radio buttons of one choice, side by side or one above the other.
    QGroupBox* caixaPar(QWidget* pai, const char* titulo, Qt::Orientation o, const char* capSim, const char* capNao,
                        QRadioButton*& sim, QRadioButton*& nao, bool V::*campo)
    {
        QGroupBox* g = caixa(pai, titulo);
        // The cast gives both branches of the conditional a common type, since the two layout
        // classes do not convert to each other.
        QBoxLayout* l = o == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(g)) : new QVBoxLayout(g);
        sim = radio(g, capSim);
        nao = radio(g, capNao);
        l->addWidget(sim);
        l->addWidget(nao);
        par(sim, nao, campo);
        return g;
    }
    TGrupoRadios* grupo(QWidget* pai, const char* titulo, std::initializer_list<const char*> itens, int colunas, int V::*campo)
    {
        auto* g = new TGrupoRadios(titulo, itens, colunas, pai);
        // A new choice fires this twice, once for the button that goes off and once for the one
        // that comes on. Only the second carries the id to store.
        QObject::connect(g->grupo(), &QButtonGroup::idToggled, g, [this, campo](int id, bool marcado) {
            if (marcado)
                muda([&](V& n) { n.*campo = id; });
        });
        atualiza.push_back([this, g, campo] { g->SetItemIndex(v().*campo); });
        return g;
    }
    QComboBox* combo(QWidget* pai, const QStringList& itens, int V::*campo)
    {
        auto* c = new QComboBox(pai);
        // The items go in before the handler is connected: the first item added moves the current
        // index from -1 to 0, which would otherwise be written to the model. What is stored is the
        // index, not the text, so new items belong at the end.
        c->addItems(itens);
        QObject::connect(c, &QComboBox::currentIndexChanged, c, [this, campo](int i) { muda([&](V& n) { n.*campo = i; }); });
        atualiza.push_back([this, c, campo] { c->setCurrentIndex(v().*campo); });
        return c;
    }
    // A real number typed with either separator: "," and "." become the system's separator;
    // a value above `maximo` (when given) is not taken.
    QLineEdit* numero(QWidget* pai, QString V::*campo, double maximo = 0)
    {
        auto* e = new QLineEdit(pai);
        e->setMaximumWidth(90);
        // Both separators are accepted as typed, at most one of them, along with digits; a sign or
        // an exponent cannot be entered. An empty field is valid too.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*[.,]?[0-9]*")), e));
        // textEdited comes from the user's typing and not from setText, so the correction below
        // and the refresher do not run this handler again.
        QObject::connect(e, &QLineEdit::textEdited, e, [this, e, campo, maximo](const QString& t) {
            QString s = t;
            const QChar sep = FormatSettings::current().decimalSeparator();
            s.replace(QLatin1Char('.'), sep).replace(QLatin1Char(','), sep);
            double x = 0;
            // A number over the limit brings back the last text the model took: with a limit of
            // 10000 and "1000" stored, typing one more 1 gives 10001 and the field returns to
            // "1000". Text that does not parse as a number is stored as typed.
            if (maximo > 0 && TryStrToFloat(s, x) && x > maximo)
                s = v().*campo;
            // setText sends the cursor to the end, so its place is kept and put back, limited to
            // the new length because the restored text may be shorter.
            if (s != t) {
                const int cursor = e->cursorPosition();
                e->setText(s);
                e->setCursorPosition(std::min<int>(cursor, s.size()));
            }
            muda([&](V& n) { n.*campo = s; });
        });
        // Equal text is not set again. Each keystroke changes the model and so comes back here,
        // and a needless setText would throw the cursor to the end while the user types in the
        // middle.
        atualiza.push_back([this, e, campo] {
            if (e->text() != v().*campo)
                e->setText(v().*campo);
        });
        return e;
    }
    // The returned control only displays its value. Storing a chosen colour is left to the caller,
    // which the "Gráficos" page does through DefineCor.
    TColorEdit* cor(QWidget* pai, qint32 V::*campo)
    {
        auto* c = new TColorEdit(pai);
        atualiza.push_back([this, c, campo] { c->SetCor(v().*campo); });
        return c;
    }
    // A read-only folder field.
    QLineEdit* pasta(QWidget* pai, QString V::*campo)
    {
        auto* e = new QLineEdit(pai);
        e->setReadOnly(true);
        pastas[e] = campo;
        // Only the display uses the system's separators; the model keeps the path in the form
        // DefinePasta gave it.
        atualiza.push_back([this, e, campo] { e->setText(QDir::toNativeSeparators(v().*campo)); });
        return e;
    }
};

// ---- The window ---------------------------------------------------------------------------

TFrmPreferencias::TFrmPreferencias(ModeloPreferencias& prefs, const QString& pastaConfiguracoes, QWidget* dono)
    : QWidget(dono, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_prefs(prefs), m_pastaConfiguracoes(pastaConfiguracoes), m_v(new Vinculos{prefs, {}, {}})
{
    setObjectName(QStringLiteral("TFrmPreferencias"));
    defineTexto(this, "Preferências");
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    PageControlPreferencias = new QTabWidget(this);
    PageControlPreferencias->setObjectName(QStringLiteral("PageControlPreferencias"));
    // Every page's tab in sight.
    PageControlPreferencias->setUsesScrollButtons(false);
    l->addWidget(PageControlPreferencias);
    // The pages must all exist before traduz and atualiza run, because both reach into their
    // controls. The order of the tabs added below must match Paginas, since captions are assigned
    // by index.
    TabSheetDiretorios = paginaDiretorios();
    TabSheetJanelas = paginaJanelas();
    TabSheetEspectros = paginaEspectros();
    TabSheetGraficos = paginaGraficos();
    TabSheetInspec = paginaInspecao();
    TabSheetDiversos = paginaDiversos();
    TabCPB = paginaCPB();
    TabComandoExt = paginaComandoExt();
    for (QWidget* p : {TabSheetDiretorios, TabSheetJanelas, TabSheetEspectros, TabSheetGraficos, TabSheetInspec,
                       TabSheetDiversos, TabCPB, TabComandoExt})
        PageControlPreferencias->addTab(p, QString());
    traduz();

    // A change to the model made anywhere, in this window or outside it, refreshes every control.
    // The direct call after it fills the controls the first time, as nothing has changed yet to
    // trigger the signal.
    connect(&m_prefs, &ModeloPreferencias::alterado, this, &TFrmPreferencias::atualiza);
    atualiza();
    hide();
}

// Defined here because deleting a Vinculos needs its full definition, which the header cannot
// offer.
TFrmPreferencias::~TFrmPreferencias() = default;

// Can be called again after a change of language. The tabs were added with empty captions and get
// them here by index, so Paginas needs an entry for each page. The users panel is optional until
// PoePainelUsuarios delivers it. The window is measured last, once the new texts are in place.
void TFrmPreferencias::traduz()
{
    retraduz(this);
    for (int i = 0; i < PageControlPreferencias->count(); ++i)
        PageControlPreferencias->setTabText(i, tr_(Paginas[i]));
    if (m_painelUsuarios)
        m_painelUsuarios->traduz();
    ajustaTamanho();
}

void TFrmPreferencias::ajustaTamanho()
{
    // The client area as designed, larger where a language's texts need it.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Each dimension takes the larger of the two: a size hint of 500 by 440 gives a window of 500
    // by 460.
    setFixedSize(sizeHint().expandedTo(QSize(470, 460)));
}

void TFrmPreferencias::atualiza()
{
    // Mutes muda for the whole pass, since setting one control can fire the handlers of others, as
    // in a pair of radio buttons.
    m_v->atualizando = true;
    for (const auto& f : m_v->atualiza)
        f();
    m_v->atualizando = false;
    const V& v = m_prefs.valores();
    RadioButtonFiguraCanto->setEnabled(v.Chk_MostraFigura);
    RadioButtonFiguraNoFundo->setEnabled(v.Chk_MostraFigura);
    // Choosing a size makes the copy again from the original picture, so the choice is offered
    // only while that file still exists.
    RdGroupTamanhoFigura->setEnabled(!v.EnderFiguraOriginal.isEmpty() && QFileInfo(v.EnderFiguraOriginal).isFile());
    LabelFonte->setText(v.FontName);
    LabelFonte->setFont(QFont(v.FontName, v.FontSize));
    // The preview is read from disk only when the path differs from the one last shown, not at
    // every change of some other preference. New contents under the same path are not noticed
    // here; AjustaFiguraFundo calls mostraFigura itself for that.
    if (v.EnderFigura != m_figuraMostrada)
        mostraFigura();
    splittersDoModelo();
}

// ---- "Diretórios" ---------------------------------------------------------------------------

QWidget* TFrmPreferencias::paginaDiretorios()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    // Builds one row (caption, read-only field, browse button and an optional extra widget) and
    // returns the field. The field shows a new folder only after the model has taken it, since the
    // button leads to DefinePasta and not to the field.
    const auto linha = [&](const char* titulo, const char* dica, QString V::*campo, QWidget* extra = nullptr) {
        l->addWidget(rotulo(p, titulo));
        auto* h = new QHBoxLayout;
        QLineEdit* e = m_v->pasta(p, campo);
        defineDica(e, dica);
        auto* b = new QToolButton(p);
        b->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        connect(b, &QToolButton::clicked, this, [this, e] { escolhePasta(e); });
        h->addWidget(e, 1);
        h->addWidget(b);
        if (extra)
            h->addWidget(extra);
        l->addLayout(h);
        return e;
    };
    DirectoryEditBase = linha("Diretório Base", "Define o diretório base onde os dados são salvos", &V::DirectoryEditBase);
    DirectoryEditDashBoard =
        linha("Diretório de DashBoard", "Define onde o arquivo de valores será salvo", &V::DirectoryEditDashBoard);
    DirectoryEditRotas = linha("Diretório de Rotas", "Define Diretório de Rotas", &V::DirectoryEditRotas);
    DirectoryEditBal = linha("Diretório de Balanceamento", "Define Diretório de Arquivos de Balanceamento", &V::DirectoryEditBal);
    // Created before its row, because linha places it as the extra widget at the end.
    BtnClearDirBackup = new QPushButton(p);
    defineTexto(BtnClearDirBackup, "Limpar");
    defineDica(BtnClearDirBackup, "Limpa");
    connect(BtnClearDirBackup, &QPushButton::clicked, this, &TFrmPreferencias::BtnClearDirBackupClick);
    DirectoryBackup = linha("Diretório de Backup *", "Define um diretório de Backup", &V::DirectoryBackup, BtnClearDirBackup);
    l->addWidget(rotulo(p, "* Opcional"));
    l->addStretch(1);
    return p;
}

void TFrmPreferencias::escolhePasta(QLineEdit* campo)
{
    // An empty field starts the search in the base folder. Cancelling the dialog returns an empty
    // path, which leaves the setting alone; emptying a folder takes DefinePasta with an empty
    // path, as the "Limpar" button does.
    const QString inicio = campo->text().trimmed().isEmpty() ? m_prefs.valores().DirectoryEditBase : campo->text();
    const QString pasta = QFileDialog::getExistingDirectory(this, QString(), inicio);
    if (!pasta.isEmpty())
        DefinePasta(campo, pasta);
}

void TFrmPreferencias::DefinePasta(QLineEdit* campo, const QString& pasta)
{
    // A control that pasta() did not create has no entry and is ignored.
    const auto it = m_v->pastas.find(campo);
    if (it == m_v->pastas.end())
        return;
    QString V::*membro = it->second;
    // A blank path is stored as an empty string, without going through cleanPath and ComBarra, so
    // that WMClose can tell "no folder" from a folder that is missing.
    const QString texto = pasta.trimmed().isEmpty() ? QString() : ComBarra(QDir::cleanPath(pasta));
    m_prefs.altera([&](V& n) { n.*membro = texto; });
}

void TFrmPreferencias::BtnClearDirBackupClick() { DefinePasta(DirectoryBackup, QString()); }

// Checks the folders, saves and hides the window; false means that it stays open. The edits are
// already in the model by then, so this decides when they are saved and not whether they apply.
bool TFrmPreferencias::WMClose()
{
    const V& v = m_prefs.valores();
    const auto existe = [](const QString& p) { return !p.trimmed().isEmpty() && QFileInfo(p).isDir(); };
    // An empty base folder is refused (it would name the root); an empty dashboard or backup
    // folder means none.
    const char* falta = nullptr;
    // The checks run in this order and stop at the first failure, so the user gets one message at
    // a time. The route and balancing folders are not checked.
    if (!existe(v.DirectoryEditBase))
        falta = "Defina um Diretório de Dados";
    else if (!v.DirectoryEditDashBoard.trimmed().isEmpty() && !existe(v.DirectoryEditDashBoard))
        falta = "Defina um Diretório de DashBoard";
    else if (!v.DirectoryBackup.trimmed().isEmpty() && !existe(v.DirectoryBackup))
        falta = "Defina um Diretório de Backup";
    if (falta) {
        My_Message(tr_(falta));
        return false;
    }
    // The hook may be unset, in which case the window just hides. It runs before hide(), while the
    // window is still on screen.
    if (Acoes.SalvaPreferencias)
        Acoes.SalvaPreferencias();
    hide();
    return true;
}

void TFrmPreferencias::closeEvent(QCloseEvent* e)
{
    // An ignored close event keeps the window open, so the user can correct the folder named in
    // the message.
    if (WMClose())
        e->accept();
    else
        e->ignore();
}

void TFrmPreferencias::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The hooks in Acoes are set from outside after construction, so the button's state is decided
    // each time the window is shown.
    BtnCriaArqComando->setEnabled(bool(Acoes.CriaArqCommand));
    // Centred over the owner on the first showing only; afterwards the window stays where the user
    // left it.
    if (!m_centralizada && parentWidget()) {
        m_centralizada = true;
        const QRect dono = parentWidget()->window()->frameGeometry();
        // With the owner's centre at (960, 540) and a window of 470 by 460, whose own centre is
        // (234, 229), the corner goes to (726, 311).
        move(dono.center() - rect().center());
    }
    // Repeated here because percentages can be turned into pixels only once the preview has a real
    // size.
    splittersDoModelo();
}

// ---- "Janelas" ---------------------------------------------------------------------------------

QWidget* TFrmPreferencias::paginaJanelas()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    const auto painel = [&](const char* texto) {
        auto* q = new QLabel(p);
        defineTexto(q, texto);
        q->setAlignment(Qt::AlignCenter);
        q->setFrameShape(QFrame::StyledPanel);
        q->setAutoFillBackground(true);
        q->setBackgroundRole(QPalette::Base);
        q->setMinimumSize(20, 20);
        return q;
    };
    SplitterOpCentral = new QSplitter(p);
    // A splitter created with another splitter as its parent becomes a pane of it, so the order of
    // these two lines decides which is first (left, or top when the centre is vertical).
    SplitterOpEsquerdo = new QSplitter(SplitterOpCentral);
    SplitterOpDireito = new QSplitter(SplitterOpCentral);
    SplitterOpEsquerdo->addWidget(painel("Tendência"));
    SplitterOpEsquerdo->addWidget(painel("Tabela"));
    SplitterOpDireito->addWidget(painel("Espectro"));
    SplitterOpDireito->addWidget(painel("Tempo"));
    SplitterOpCentral->setMinimumHeight(170);
    for (QSplitter* s : {SplitterOpCentral, SplitterOpEsquerdo, SplitterOpDireito}) {
        // Together with the panels' minimum size this keeps a drag from closing a pane, so both
        // panes stay visible and can be grabbed again.
        s->setChildrenCollapsible(false);
        s->setOpaqueResize(true);
    }
    l->addWidget(SplitterOpCentral, 1);
    // The positions are percentages: laid out again at every size of the preview.
    SplitterOpCentral->installEventFilter(this);
    // A moved splitter moves the panes of every open frame at once.
    const std::pair<QSplitter*, int V::*> splitters[] = {{SplitterOpCentral, &V::SplitterOpCentral},
                                                         {SplitterOpEsquerdo, &V::SplitterOpEsquerdo},
                                                         {SplitterOpDireito, &V::SplitterOpDireito}};
    // The loop's structured bindings are copied into the lambda by name, since the handlers
    // outlive the loop and its local table.
    for (const auto& [s, campo] : splitters)
        connect(s, &QSplitter::splitterMoved, this, [this, s = s, campo = campo] {
            const int x = porCento(s);
            // The -1 of a splitter that cannot be measured is not stored.
            if (x >= 0)
                m_v->muda([&](V& n) { n.*campo = x; });
        });

    // The orientation of each pane: "Vert." splits it one above the other.
    auto* faixa = new QWidget(p);
    faixa->setObjectName(QStringLiteral("PanelBaseOpJanela"));
    auto* fl = new QHBoxLayout(faixa);
    fl->setContentsMargins(0, 0, 0, 0);
    // The first button of the pair stands for true, so a true field means "Vert.", which
    // splittersDoModelo turns into Qt::Vertical.
    const auto orientacao = [&](const char* titulo, QRadioButton*& vert, QRadioButton*& horz, bool V::*campo) {
        fl->addWidget(m_v->caixaPar(faixa, titulo, Qt::Horizontal, "Vert.", "Horz.", vert, horz, campo), 1);
    };
    orientacao("Esquerda", RadioButtonJanOpEsqV, RadioButtonJanOpEsqH, &V::RadioButtonJanOpEsqV);
    orientacao("Centro", RadioButtonJanOpCentV, RadioButtonJanOpCentH, &V::RadioButtonJanOpCentV);
    orientacao("Direita", RadioButtonJanOpDirV, RadioButtonJanOpDirH, &V::RadioButtonJanOpDirV);
    l->addWidget(faixa);

    auto* baixo = new QHBoxLayout;
    rdgrpOrganizarNovaJanela = m_v->grupo(p, "Alinhar Novas Janelas", {"Vertical", "Horizontal", "Cascata", "Nenhum"}, 2,
                                          &V::rdgrpOrganizarNovaJanela);
    baixo->addWidget(rdgrpOrganizarNovaJanela, 2);
    QGroupBox* espessura = caixa(p, "Espessura Split");
    auto* el = new QVBoxLayout(espessura);
    SpinnerEspessSplit = m_v->spin(espessura, 10, 50, &V::SpinnerEspessSplit);
    el->addWidget(SpinnerEspessSplit, 0, Qt::AlignLeft);
    el->addStretch(1);
    baixo->addWidget(espessura, 1);
    l->addLayout(baixo);
    return p;
}

// Lays out the preview from the model. It runs at every refresh, on showing and after a resize, so
// it must be harmless to repeat: positions that already match are left alone.
void TFrmPreferencias::splittersDoModelo()
{
    const V& v = m_prefs.valores();
    SplitterOpCentral->setOrientation(v.RadioButtonJanOpCentV ? Qt::Vertical : Qt::Horizontal);
    SplitterOpEsquerdo->setOrientation(v.RadioButtonJanOpEsqV ? Qt::Vertical : Qt::Horizontal);
    SplitterOpDireito->setOrientation(v.RadioButtonJanOpDirV ? Qt::Vertical : Qt::Horizontal);
    for (QSplitter* s : {SplitterOpCentral, SplitterOpEsquerdo, SplitterOpDireito})
        s->setHandleWidth(v.SpinnerEspessSplit);
    // Orientation and handle width are set first because the percentages are measured along the
    // current orientation. The signals are blocked so that positions set by code do not count as a
    // user's drag. The centre goes before the other two, whose own sizes depend on it.
    const QSignalBlocker b1(SplitterOpCentral), b2(SplitterOpEsquerdo), b3(SplitterOpDireito);
    poePorCento(SplitterOpCentral, v.SplitterOpCentral);
    poePorCento(SplitterOpEsquerdo, v.SplitterOpEsquerdo);
    poePorCento(SplitterOpDireito, v.SplitterOpDireito);
}

// ---- "Espectros" -------------------------------------------------------------------------------

QWidget* TFrmPreferencias::paginaEspectros()
{
    auto* p = new QWidget(this);
    auto* l = new QGridLayout(p);

    auto* f = formulario();
    SpinEditInclinaTexto = m_v->spin(p, 0, 90, &V::SpinEditInclinaTexto);
    defineDica(SpinEditInclinaTexto, "Inclinação do texto nos espectros");
    f->addRow(rotulo(p, "Texto Inclinado"), SpinEditInclinaTexto);
    // The model holds the position in this list: "8k" is stored as 2.
    CmbBoxPrefLinhas = m_v->combo(p, {QStringLiteral("2k"), QStringLiteral("4k"), QStringLiteral("8k"),
                                      QStringLiteral("16k"), QStringLiteral("32k"), QStringLiteral("64k")},
                                  &V::CmbBoxPrefLinhas);
    f->addRow(rotulo(p, "Linhas de Espectro"), CmbBoxPrefLinhas);
    SpinEditFreqPrinc = m_v->spin(p, 1, 100, &V::SpinEditFreqPrinc);
    f->addRow(rotulo(p, "Principais Frequências"), SpinEditFreqPrinc);
    // The one number field here with a limit: a value above 10000 is not taken.
    NumFreqIntegralPreferencial = m_v->numero(p, &V::NumFreqIntegralPreferencial, 10000);
    f->addRow(rotulo(p, "Passa Alta Preferencial"), comUnidade(p, NumFreqIntegralPreferencial, "Hz"));
    l->addLayout(f, 0, 0, 1, 2);

    l->addWidget(m_v->caixaPar(p, "Amplitude", Qt::Vertical, "Linear", "Log.", RadioButtonEspLin, RadioButtonEspLog,
                               &V::RadioButtonEspLin),
                 1, 0);
    l->addWidget(m_v->caixaPar(p, "Frequência", Qt::Vertical, "Hz", "kCPM", RadioButtonHz, RadioButtonCPM, &V::RadioButtonHz),
                 1, 1);

    RadioGroupFiltroIntegral = m_v->grupo(p, "Filtro da Integral", {"Nenhum", "Blackman", "Hanning"}, 1,
                                          &V::RadioGroupFiltroIntegral);
    l->addWidget(RadioGroupFiltroIntegral, 2, 0);
    RdGroupFreqVelIni = m_v->grupo(p, "Freq. Inicial de Velocidade", {"1kHz", "2kHz"}, 1, &V::RdGroupFreqVelIni);
    l->addWidget(RdGroupFreqVelIni, 2, 1);
    chk_Harm_Rot = m_v->check(p, "Mostra Harmônicos da Rotação", &V::chk_Harm_Rot);
    l->addWidget(chk_Harm_Rot, 3, 0, 1, 2);
    l->setRowStretch(4, 1);
    return p;
}

// ---- "Gráficos" --------------------------------------------------------------------------------

QWidget* TFrmPreferencias::paginaGraficos()
{
    auto* p = new QWidget(this);
    auto* l = new QGridLayout(p);
    const auto corEditavel = [&](QWidget* pai, qint32 V::*campo) {
        TColorEdit* c = m_v->cor(pai, campo);
        // The click handler does not paint the button. DefineCor changes the model and the refresh
        // shows the new colour; a cancelled dialog returns an invalid colour and changes nothing.
        connect(c, &QPushButton::clicked, this, [this, c] {
            const QColor escolhida = QColorDialog::getColor(corTela(c->Cor()), this);
            if (escolhida.isValid())
                DefineCor(c, escolhida);
        });
        return c;
    };

    QGroupBox* grafico = caixa(p, nullptr);
    auto* gf = formulario(grafico);
    ColorEditFundoGrafico = corEditavel(grafico, &V::ColorEditFundoGrafico);
    gf->addRow(rotulo(grafico, "Cor Gráfico:"), ColorEditFundoGrafico);
    ColorEditlinha = corEditavel(grafico, &V::ColorEditlinha);
    gf->addRow(rotulo(grafico, "Cor Linha:"), ColorEditlinha);
    SpinnerEditLinha = m_v->spin(grafico, 1, 5, &V::SpinnerEditLinha);
    gf->addRow(rotulo(grafico, "Espessura Linha:"), SpinnerEditLinha);
    ColorEditFundoTexto = corEditavel(grafico, &V::ColorEditFundoTexto);
    QLabel* fundoTexto = rotulo(grafico, "Cor de fundo dos textos nos gráficos:");
    fundoTexto->setWordWrap(true);
    gf->addRow(fundoTexto, ColorEditFundoTexto);
    SpinnerFonteSize = m_v->spin(grafico, 1, 5, &V::SpinnerFonteSize);
    QLabel* fonte = rotulo(grafico, "Tamanho da fonte dos Gráficos");
    fonte->setWordWrap(true);
    gf->addRow(fonte, SpinnerFonteSize);
    Chk_Grade = m_v->check(grafico, "Grade nos Gráficos", &V::Chk_Grade);
    gf->addRow(Chk_Grade);
    l->addWidget(grafico, 0, 0);

    QGroupBox* cursores = caixa(p, "Cursores");
    auto* cf = formulario(cursores);
    ColorEditCursor1 = corEditavel(cursores, &V::ColorEditCursor1);
    cf->addRow(rotulo(cursores, "Principal:"), ColorEditCursor1);
    ColorEditCursor2 = corEditavel(cursores, &V::ColorEditCursor2);
    cf->addRow(rotulo(cursores, "Relativo:"), ColorEditCursor2);
    ColorEditCursor3 = corEditavel(cursores, &V::ColorEditCursor3);
    cf->addRow(rotulo(cursores, "Referência:"), ColorEditCursor3);
    SpinnerCursor = m_v->spin(cursores, 1, 5, &V::SpinnerCursor);
    cf->addRow(rotulo(cursores, "Espessura:"), SpinnerCursor);
    l->addWidget(cursores, 0, 1, Qt::AlignTop);

    QGroupBox* figura = caixa(p, "Figura de Fundo");
    defineDica(figura, "Define a figura que será mostrada em todos os gráficos");
    auto* fg = new QGridLayout(figura);
    Chk_MostraFigura = m_v->check(figura, "Mostra Figura", &V::Chk_MostraFigura);
    RadioButtonFiguraCanto = m_v->radio(figura, "Canto Superior");
    RadioButtonFiguraNoFundo = m_v->radio(figura, "Fundo");
    m_v->par(RadioButtonFiguraCanto, RadioButtonFiguraNoFundo, &V::RadioButtonFiguraCanto);
    fg->addWidget(Chk_MostraFigura, 0, 0);
    fg->addWidget(RadioButtonFiguraCanto, 1, 0);
    fg->addWidget(RadioButtonFiguraNoFundo, 2, 0);
    // Made without m_v->grupo because a new size must also produce a new copy of the picture, not
    // just a new number in the model.
    RdGroupTamanhoFigura = new TGrupoRadios("Tamanho da Figura", {"Pequena 32x32", "Média 64x64", "Grande 128x128"}, 1, figura);
    // The size is not stored: choosing one copies the picture again at that size.
    connect(RdGroupTamanhoFigura->grupo(), &QButtonGroup::idToggled, this, [this](int id, bool marcado) {
        // Skips the button being switched off, and any signal that comes from a refresh, which
        // would otherwise rewrite the file.
        if (!marcado || m_v->atualizando)
            return;
        // The size goes into the model first, since AjustaFiguraFundo reads it from there.
        m_prefs.altera([id](V& n) { n.RdGroupTamanhoFigura = id; });
        AjustaFiguraFundo();
    });
    m_v->atualiza.push_back([this] { RdGroupTamanhoFigura->SetItemIndex(m_prefs.valores().RdGroupTamanhoFigura); });
    fg->addWidget(RdGroupTamanhoFigura, 0, 1, 3, 1);
    ImageBuscaFigura = new QLabel(figura);
    ImageBuscaFigura->setFixedSize(64, 64);
    ImageBuscaFigura->setFrameShape(QFrame::StyledPanel);
    // The picture is stretched to the 64 by 64 label, so the preview looks the same size whichever
    // of the three sizes was chosen.
    ImageBuscaFigura->setScaledContents(true);
    BitBtnBuscaImagem = new QPushButton(figura);
    defineTexto(BitBtnBuscaImagem, "Busca");
    BitBtnBuscaImagem->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    connect(BitBtnBuscaImagem, &QPushButton::clicked, this, &TFrmPreferencias::BitBtnBuscaImagemClick);
    fg->addWidget(ImageBuscaFigura, 0, 2, 2, 1, Qt::AlignCenter);
    fg->addWidget(BitBtnBuscaImagem, 2, 2);
    l->addWidget(figura, 1, 0, 1, 2);
    l->setRowStretch(2, 1);
    return p;
}

void TFrmPreferencias::DefineCor(TColorEdit* campo, const QColor& cor)
{
    // Finds the model field by the control's address. A new colour control needs a row here too,
    // or the colour chosen for it is ignored.
    const std::pair<TColorEdit*, qint32 V::*> campos[] = {
        {ColorEditFundoGrafico, &V::ColorEditFundoGrafico}, {ColorEditlinha, &V::ColorEditlinha},
        {ColorEditFundoTexto, &V::ColorEditFundoTexto},     {ColorEditCursor1, &V::ColorEditCursor1},
        {ColorEditCursor2, &V::ColorEditCursor2},           {ColorEditCursor3, &V::ColorEditCursor3}};
    for (const auto& [c, membro] : campos)
        if (c == campo && cor.isValid())
            m_prefs.altera([&, membro = membro](V& n) { n.*membro = corSettings(cor); });
}

void TFrmPreferencias::BitBtnBuscaImagemClick()
{
    const QString inicio = Acoes.PastaInicialFigura ? Acoes.PastaInicialFigura() : QString();
    const QString arquivo =
        QFileDialog::getOpenFileName(this, QString(), inicio, tr_("Figuras") + QStringLiteral(" (*.bmp *.BMP)"));
    if (!arquivo.isEmpty())
        FiguraEscolhida(arquivo);
}

void TFrmPreferencias::FiguraEscolhida(const QString& arquivo)
{
    // Always the same copy in the settings folder, whatever the chosen file is called (a
    // picture named like a settings file never lands on it).
    const QString copia = m_pastaConfiguracoes.isEmpty() ? QString()
                                                         : QDir(m_pastaConfiguracoes).filePath(QLatin1String(NomeFigura));
    // Both paths change in one step, so a refresh never sees the new original paired with an old
    // copy path. With no settings folder the copy path is empty, and AjustaFiguraFundo then
    // returns without writing anything.
    m_prefs.altera([&](V& n) {
        n.EnderFiguraOriginal = arquivo;
        n.EnderFigura = copia;
    });
    AjustaFiguraFundo();
}

void TFrmPreferencias::AjustaFiguraFundo()
{
    const V& v = m_prefs.valores();
    // Needs both the source and the destination; without a picture, or without a settings folder,
    // there is nothing to copy.
    if (v.EnderFiguraOriginal.isEmpty() || v.EnderFigura.isEmpty())
        return;
    static constexpr int Tamanhos[] = {32, 64, 128};
    // The group's index picks the side: 1 gives 64. An index outside the table is clamped, so -1
    // gives 32 and 5 gives 128.
    const int lado = Tamanhos[std::clamp(v.RdGroupTamanhoFigura, 0, 2)];
    // The copy is always made from the original and not from the previous copy, so going from 128
    // to 32 and back loses no detail. A failure is reported, and the preview and the hook below
    // still run.
    if (!RedimensionaImagem(v.EnderFiguraOriginal, v.EnderFigura, lado, false, lado))
        My_Message(tr_("Não foi possível copiar a figura") + QLatin1Char(' ') + QDir::toNativeSeparators(v.EnderFiguraOriginal));
    // Called directly because the copy keeps its path, so the comparison in atualiza would not
    // notice the new contents.
    mostraFigura();
    if (Acoes.MostraFiguraFundo)
        Acoes.MostraFiguraFundo();
}

void TFrmPreferencias::mostraFigura()
{
    const QString arquivo = m_prefs.valores().EnderFigura;
    // Recorded before reading, so a file that cannot be read is not tried again at each refresh.
    m_figuraMostrada = arquivo;
    QImageReader leitor(arquivo);
    // An empty path or an unreadable file gives a null image, which clears the preview. Reading
    // the file directly also avoids a pixmap cached earlier for the same path.
    const QImage img = arquivo.isEmpty() ? QImage() : leitor.read();
    ImageBuscaFigura->setPixmap(QPixmap::fromImage(img));
}

// ---- "Inspeção Sensitiva" ---------------------------------------------------------------------

QWidget* TFrmPreferencias::paginaInspecao()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    // An empty container that holds the place of the users panel until PoePainelUsuarios puts it
    // in.
    m_caixaUsuarios = new QWidget(p);
    auto* cl = new QVBoxLayout(m_caixaUsuarios);
    cl->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_caixaUsuarios, 1);
    auto* baixo = new QHBoxLayout;
    RdGroupPosicaoMenu = m_v->grupo(p, "Posicao do Menu", {"Acima", "Direita", "Esquerda", "Abaixo"}, 4, &V::RdGroupPosicaoMenu);
    defineDica(RdGroupPosicaoMenu, "Posição do Menu na janela de Inspeção");
    baixo->addWidget(RdGroupPosicaoMenu, 3);
    QGroupBox* fonte = caixa(p, "Fonte da Tabela");
    auto* fl = new QVBoxLayout(fonte);
    SpinnerFontInspec = m_v->spin(fonte, 8, 72, &V::SpinnerFontInspec);
    fl->addWidget(SpinnerFontInspec, 0, Qt::AlignLeft);
    baixo->addWidget(fonte, 1);
    l->addLayout(baixo);
    return p;
}

// Takes the panel in as a child widget, so Qt destroys it along with this window. `painel` must
// not be null. The window is measured again because its fixed size was worked out without the
// panel.
void TFrmPreferencias::PoePainelUsuarios(PainelUsuarios* painel)
{
    m_painelUsuarios = painel;
    painel->setParent(m_caixaUsuarios);
    m_caixaUsuarios->layout()->addWidget(painel);
    ajustaTamanho();
}

// ---- "Diversos" ---------------------------------------------------------------------------------

QWidget* TFrmPreferencias::paginaDiversos()
{
    auto* p = new QWidget(this);
    auto* l = new QGridLayout(p);

    auto* esquerda = new QVBoxLayout;
    chckbxUpdate = m_v->check(p, "Verificar atualizações ao iniciar", &V::chckbxUpdate);
    esquerda->addWidget(chckbxUpdate);
    RadioGroupIconesLaterias =
        m_v->grupo(p, "Menu Lateral dos Gráficos", {"Esquerda", "Direita", "Nenhum"}, 3, &V::RadioGroupIconesLaterias);
    esquerda->addWidget(RadioGroupIconesLaterias);

    QGroupBox* sensor = caixa(p, "Sensor Padrão");
    auto* sl = new QGridLayout(sensor);
    CheckBoxAcelPadrao = m_v->check(sensor, "Acel.", &V::CheckBoxAcelPadrao);
    defineDica(CheckBoxAcelPadrao, "Define se o Sensor é um Acelerômetro");
    CheckBoxICPPadrao = m_v->check(sensor, "ICP", &V::CheckBoxICPPadrao);
    defineDica(CheckBoxICPPadrao, "Ativa alimentação ICP para o Acelerômetro");
    NumIOSensiPadrao = m_v->numero(sensor, &V::NumIOSensiPadrao);
    defineDica(NumIOSensiPadrao, "Define a sensibilidade do Sensor");
    EditUnidadePadrao = new QLineEdit(sensor);
    EditUnidadePadrao->setMaximumWidth(60);
    defineDica(EditUnidadePadrao, "Unidade de medida");
    // The unit is for display: it is filled by its own refresher and has no handler that writes to
    // the model.
    EditUnidadePadrao->setEnabled(false);
    m_v->atualiza.push_back([this] { EditUnidadePadrao->setText(m_prefs.valores().EditUnidadePadrao); });
    sl->addWidget(CheckBoxAcelPadrao, 0, 0);
    sl->addWidget(CheckBoxICPPadrao, 0, 1);
    sl->addWidget(NumIOSensiPadrao, 1, 0);
    sl->addWidget(rotulo(sensor, "mV por"), 1, 1);
    sl->addWidget(EditUnidadePadrao, 1, 2);
    sl->setColumnStretch(3, 1);
    esquerda->addWidget(sensor);

    QGroupBox* fonte = caixa(p, "Fonte das Tabelas");
    auto* fl = new QVBoxLayout(fonte);
    LabelFonte = new QLabel(fonte);
    // A font name is shown literally, even if it contains characters that would read as rich text.
    LabelFonte->setTextFormat(Qt::PlainText);
    defineDica(LabelFonte, "Dois Cliques para Editar");
    defineDica(fonte, "Dois Cliques para Editar");
    fl->addWidget(LabelFonte);
    // Both the label and its box are watched, so a double click on the empty part of the box opens
    // the font dialog as well.
    LabelFonte->installEventFilter(this);
    fonte->installEventFilter(this);
    esquerda->addWidget(fonte);
    esquerda->addStretch(1);
    l->addLayout(esquerda, 0, 0);

    auto* direita = new QVBoxLayout;
    auto* f = formulario();
    SpinEditAlarPadrao = m_v->spin(p, 10, 200, &V::SpinEditAlarPadrao);
    defineDica(SpinEditAlarPadrao, "Sugere alarmes de espectro dessa porcentagem, baseado no valor atual");
    f->addRow(rotulo(p, "Alarme Padrão"), comUnidade(p, SpinEditAlarPadrao, "%"));
    SpinEditDecimais = m_v->spin(p, 0, 6, &V::SpinEditDecimais);
    defineDica(SpinEditDecimais, "Define casas Decimais nos resultados");
    f->addRow(rotulo(p, "Casas Decimais"), SpinEditDecimais);
    direita->addLayout(f);
    QGroupBox* rearme = caixa(p, "Rearme da Pilha");
    auto* rl = new QVBoxLayout(rearme);
    SpinEditRearme = m_v->spin(rearme, 5, 100, &V::SpinEditRearme);
    rl->addWidget(comUnidade(rearme, SpinEditRearme, "%"));
    rearme->hide();
    direita->addWidget(rearme);
    ChkBoxManterAba = m_v->check(p, "Manter Aba ao Adquirir", &V::ChkBoxManterAba);
    ChkBoxJanelaFrente = m_v->check(p, "Trazer Janela para Frente", &V::ChkBoxJanelaFrente);
    ChkEscondePastas = m_v->check(p, "Esconder Sub-Pastas", &V::ChkEscondePastas);
    for (QCheckBox* c : {ChkBoxManterAba, ChkBoxJanelaFrente, ChkEscondePastas})
        direita->addWidget(c);
    direita->addStretch(1);
    l->addLayout(direita, 0, 1);
    return p;
}

bool TFrmPreferencias::eventFilter(QObject* o, QEvent* e)
{
    // Returning true stops the event at the label. Passed on, it could travel up to the box, which
    // is also watched, and open the dialog a second time.
    if (e->type() == QEvent::MouseButtonDblClick && (o == LabelFonte || o == LabelFonte->parent())) {
        LabelFonteDblClick();
        return true;
    }
    // The filter runs before the splitter has handled its own resize, so its panes still have
    // their old sizes. The queued call waits until the event loop is reached again and the new
    // size is in place.
    if (e->type() == QEvent::Resize && o == SplitterOpCentral)
        QMetaObject::invokeMethod(this, &TFrmPreferencias::splittersDoModelo, Qt::QueuedConnection);
    return QWidget::eventFilter(o, e);
}

void TFrmPreferencias::LabelFonteDblClick()
{
    bool ok = false;
    const V& v = m_prefs.valores();
    const QFont escolhida = QFontDialog::getFont(&ok, QFont(v.FontName, v.FontSize), this);
    // A cancelled dialog also returns a font, so `ok` is what tells a choice from a cancellation.
    if (ok)
        DefineFonte(escolhida);
}

void TFrmPreferencias::DefineFonte(const QFont& fonte)
{
    // Keeps the family and the size; weight, slant and other effects chosen in the dialog are not
    // stored.
    m_prefs.altera([&](V& n) {
        n.FontName = fonte.family();
        // A font defined in pixels reports a point size of -1; the stored size then stays as it
        // was.
        if (fonte.pointSize() > 0)
            n.FontSize = fonte.pointSize();
    });
}

// ---- "A.B.A." and "Comando Externo" ----------------------------------------------------------

QWidget* TFrmPreferencias::paginaCPB()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    QLabel* titulo = rotulo(p, "Alarmes Bandas Automáticas");
    // The font is copied, made bold and set again because font() gives read-only access; size and
    // family stay those of the label.
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    l->addWidget(titulo);
    auto* f = formulario();
    SpinEditAlaCPB = m_v->spin(p, 1, 500, &V::SpinEditAlaCPB);
    f->addRow(rotulo(p, "Alarme Padrão"), comUnidade(p, SpinEditAlaCPB, "%"));
    RzSpinEdit2 = m_v->spin(p, 5, 100, &V::RzSpinEdit2);
    f->addRow(rotulo(p, "Faixa Frequencia "), comUnidade(p, RzSpinEdit2, "%"));
    NumIOFreqIniCPB = m_v->numero(p, &V::NumIOFreqIniCPB);
    f->addRow(rotulo(p, "Frequência Inicial"), comUnidade(p, NumIOFreqIniCPB, "Hz"));
    l->addLayout(f);
    l->addStretch(1);
    return p;
}

QWidget* TFrmPreferencias::paginaComandoExt()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    ChkBoxHabilitaComandoExt = m_v->check(p, "Habilita Comando Externo", &V::ChkBoxHabilitaComandoExt);
    l->addWidget(ChkBoxHabilitaComandoExt);
    BtnCriaArqComando = new QPushButton(p);
    defineTexto(BtnCriaArqComando, "Cria Arquivo de Comando Externo");
    // Disabled until showEvent finds the hook set.
    BtnCriaArqComando->setEnabled(false);
    connect(BtnCriaArqComando, &QPushButton::clicked, this, [this] {
        // Tested again at the click, since the hook could have been cleared after the window was
        // shown, and calling an empty std::function throws.
        if (Acoes.CriaArqCommand)
            Acoes.CriaArqCommand();
    });
    l->addWidget(BtnCriaArqComando, 0, Qt::AlignLeft);
    l->addStretch(1);
    return p;
}

} // namespace koru
