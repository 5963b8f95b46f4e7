/*
 * Edits and shows a table of measurement set-ups, one channel at a time, with Tabela holding the
 * data and the grid only mirroring it. A change in a cell goes to FimEdicao, which merges it into
 * the stored row and, when the table accepts it, redraws the channel through MostraCanal.
 * MostraCanal creates widgets only for rows that are new and refills all of them from the table,
 * so a refill must not look like a user edit. The tool bar handlers change or replace the table
 * first and then redraw the same way. The selected channel is not stored apart; it is read from
 * the spinner each time.
 */
#include "channel/ui/FrmWizard.h"

#include "channel/ConfigCanal.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/BotaoTexto.h"
#include "platform/ui/Traducao.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace koru {

namespace {

// Portuguese captions in the order of the column indexes; Traduz translates them when it sets the
// header.
const char* const Colunas[] = {"Unidade", "Max. Frequência", "Linhas Espectro", "Nr. Médias"};
// These dynamic properties carry a cell widget's row and column, so eventFilter can tell which
// cell took the focus.
const char* const PropLinha = "koruLinha";
const char* const PropColuna = "koruColuna";

// A drop-down's items; a value the list does not offer (an older document's) is shown as an
// item of its own, so the cell shows what the table holds.
void preencheCombo(QComboBox* c, const QStringList& itens, const QString& valor)
{
    const QSignalBlocker b(c);
    c->clear();
    c->addItems(itens);
    // A blank value that is not in the list leaves the index at -1, and the drop-down then shows
    // no selection.
    int i = int(itens.indexOf(valor));
    if (i < 0 && !valor.trimmed().isEmpty()) {
        c->addItem(valor);
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}

// The name edits drop what a folder name cannot hold, as it is typed or pasted.
void filtraAoDigitar(QLineEdit* e, const QString& t)
{
    const QString f = NomeWizard(t, false);
    if (f == t)
        return;
    // setText moves the cursor to the end, so its place is worked out first, less the characters
    // dropped: with the cursor at 5 and one character removed it goes back to 4. The new text
    // raises textChanged but not textEdited, so this function is not entered again.
    const int cursor = e->cursorPosition() - int(t.size() - f.size());
    e->setText(f);
    e->setCursorPosition(std::max(cursor, 0));
}

} // namespace

TFrmWizard::TFrmWizard(IPrincipalWizard& principal, QWidget* parent) : QWidget(parent, Qt::Window), m_p(principal)
{
    // The controls must exist before MostraCanal fills them. Traduz comes last because it sets the
    // header captions and refills the cells in the interface language.
    montaTela();
    MostraCanal();
    Traduz();
    resize(640, 440);
}

void TFrmWizard::montaTela()
{
    defineTexto(this, "Wizard");
    auto* raiz = new QVBoxLayout(this);
    ToolbarWizard = new QToolBar(this);
    BtnOK = BotaoTexto(ToolbarWizard, "OK", "Cria a Configuração");
    ToolbarWizard->addSeparator();
    BtnDelete = BotaoTexto(ToolbarWizard, "Delete Record", "Remove Linha");
    BtnOpen = BotaoTexto(ToolbarWizard, "Open", "Abre Wizard");
    BtnSave = BotaoTexto(ToolbarWizard, "Save", "Salva Wizard");
    BtnNew = BotaoTexto(ToolbarWizard, "New", "Limpa Tabela");
    ToolbarWizard->addSeparator();
    BtnCancela = BotaoTexto(ToolbarWizard, "Cancela", "Cancela");
    raiz->addWidget(ToolbarWizard);

    auto* campos = new QFormLayout;
    auto* canal = new QHBoxLayout;
    SpinWizardCanal = new QSpinBox(this);
    SpinWizardCanal->setRange(1, CanaisWizard);
    canal->addWidget(SpinWizardCanal);
    auto* rotuloNome = new QLabel(this);
    defineTexto(rotuloNome, "Nome");
    canal->addSpacing(12);
    canal->addWidget(rotuloNome);
    EditNomeCanalWizard = new QLineEdit(this);
    EditNomeCanalWizard->setMaxLength(NomeMaxWizard);
    canal->addWidget(EditNomeCanalWizard, 1);
    auto* rotuloCanal = new QLabel(this);
    defineTexto(rotuloCanal, "Canal");
    campos->addRow(rotuloCanal, canal);
    EditNomeConfigWizard = new QLineEdit(this);
    EditNomeConfigWizard->setMaxLength(NomeMaxWizard);
    auto* rotuloConfig = new QLabel(this);
    defineTexto(rotuloConfig, "Nome da Configuração");
    campos->addRow(rotuloConfig, EditNomeConfigWizard);
    raiz->addLayout(campos);

    GridWizard = new QTableWidget(0, 4, this);
    GridWizard->setSelectionMode(QAbstractItemView::SingleSelection);
    GridWizard->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The four columns share the grid's width.
    GridWizard->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    GridWizard->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    raiz->addWidget(GridWizard, 1);

    // The connections come after all controls are built: setRange above already moves the spinner
    // from 0 to 1, and MostraCanal needs the name edit and the grid.
    connect(SpinWizardCanal, &QSpinBox::valueChanged, this, &TFrmWizard::MostraCanal);
    connect(EditNomeCanalWizard, &QLineEdit::textEdited, this, [this](const QString& t) {
        filtraAoDigitar(EditNomeCanalWizard, t);
        // The name is read back from the edit, not taken from t, because the filter may just have
        // shortened it.
        Tabela.SetNome(Canal(), EditNomeCanalWizard->text());
    });
    connect(EditNomeConfigWizard, &QLineEdit::textEdited, this, [this](const QString& t) { filtraAoDigitar(EditNomeConfigWizard, t); });
    connect(BtnOK, &QToolButton::clicked, this, &TFrmWizard::BtnOKClick);
    connect(BtnDelete, &QToolButton::clicked, this, &TFrmWizard::BtnDeleteClick);
    connect(BtnOpen, &QToolButton::clicked, this, &TFrmWizard::BtnOpenClick);
    connect(BtnSave, &QToolButton::clicked, this, &TFrmWizard::BtnSaveClick);
    connect(BtnNew, &QToolButton::clicked, this, &TFrmWizard::BtnNewClick);
    connect(BtnCancela, &QToolButton::clicked, this, &QWidget::hide);
}

int TFrmWizard::Canal() const { return SpinWizardCanal->value() - 1; }

QComboBox* TFrmWizard::ComboCelula(int linha, int coluna) const
{
    return qobject_cast<QComboBox*>(GridWizard->cellWidget(linha, coluna));
}

QSpinBox* TFrmWizard::SpinMedias(int linha) const { return qobject_cast<QSpinBox*>(GridWizard->cellWidget(linha, ColMedias)); }

// Builds the four widgets of a row once; mostraLinha gives them their contents. The row number is
// fixed in the properties and the lambdas, which holds because setRowCount adds and removes rows
// only at the end. The grid owns the widgets and deletes them with their row.
void TFrmWizard::criaLinha(int linha)
{
    for (int c = ColUnidade; c <= ColLinhas; ++c) {
        auto* combo = new QComboBox;
        combo->setProperty(PropLinha, linha);
        combo->setProperty(PropColuna, c);
        combo->installEventFilter(this);
        // activated fires only on a choice by the user, so refilling the list in code does not
        // come back into FimEdicao.
        connect(combo, &QComboBox::activated, this, [this, combo, linha, c] {
            // The kind is kept as its Portuguese caption, whatever the language shown.
            const QVariant v = combo->currentData();
            // Only the kind's items carry data; the frequency and line lists have none and give
            // their visible text.
            FimEdicao(linha, c, v.isValid() ? v.toString() : combo->currentText());
        });
        GridWizard->setCellWidget(linha, c, combo);
    }
    auto* spin = new QSpinBox;
    spin->setRange(0, 100);
    spin->setSpecialValueText(QStringLiteral(" "));  // 0: no averages yet
    // Without this, typing 16 would store 1 first and redraw the row in the middle of the entry.
    spin->setKeyboardTracking(false);
    spin->setProperty(PropLinha, linha);
    spin->setProperty(PropColuna, int(ColMedias));
    spin->installEventFilter(this);
    connect(spin, &QSpinBox::valueChanged, this, [this, linha](int v) {
        FimEdicao(linha, ColMedias, v > 0 ? QString::number(v) : QString());
    });
    GridWizard->setCellWidget(linha, ColMedias, spin);
}

void TFrmWizard::mostraLinha(int linha)
{
    const TSetupWizard s = linha < SetupsWizard ? Tabela.Setup(Canal(), linha) : TSetupWizard{};
    const QString& unidade = s[ColUnidade];

    QComboBox* tipo = ComboCelula(linha, ColUnidade);
    {
        const QSignalBlocker b(tipo);
        tipo->clear();
        for (const QString& u : ItensUnidadeWizard())
            tipo->addItem(tr_(u), u);
        // The kind selects by its norm, not by its text: norm 2 gives index 1. An unknown but
        // filled-in kind is added as an extra item, and a blank one leaves nothing selected.
        const int norma = NormaWizard(unidade);
        // The list's order: acceleration, velocity, envelope.
        int i = norma == 1 ? 0 : norma == 2 ? 1 : norma == 0 ? 2 : -1;
        if (i < 0 && !unidade.trimmed().isEmpty()) {
            tipo->addItem(unidade, unidade);
            i = tipo->count() - 1;
        }
        tipo->setCurrentIndex(i);
    }
    // The lists for frequency and lines depend on the kind, so the other three cells stay disabled
    // until one is chosen.
    const bool comTipo = !unidade.trimmed().isEmpty();
    QComboBox* freq = ComboCelula(linha, ColFreq);
    QComboBox* linhas = ComboCelula(linha, ColLinhas);
    preencheCombo(freq, ItensFreqWizard(unidade), s[ColFreq]);
    preencheCombo(linhas, ItensLinhasWizard(unidade, m_p.Mede64kLinhas()), s[ColLinhas]);
    QSpinBox* medias = SpinMedias(linha);
    {
        // valueChanged also fires for values set in code, so without the blocker showing a row
        // would store it again through FimEdicao.
        const QSignalBlocker b(medias);
        // Text that is not a number becomes 0 and shows as blank; 250 shows as 100. Only the
        // display is clamped here, not the table.
        medias->setValue(std::clamp(s[ColMedias].trimmed().toInt(), 0, 100));
    }
    for (QWidget* w : {static_cast<QWidget*>(freq), static_cast<QWidget*>(linhas), static_cast<QWidget*>(medias)})
        w->setEnabled(comTipo);
}

void TFrmWizard::MostraCanal()
{
    const int canal = Canal();
    {
        const QSignalBlocker b(EditNomeCanalWizard);
        EditNomeCanalWizard->setText(Tabela.Nome(canal));
    }
    // Every set-up and one empty row to type in, ten rows at most.
    const int linhas = std::min(Tabela.NumeroSetups(canal) + 1, SetupsWizard);
    // Rows that stay keep their widgets, which matters because a redraw may start from a signal of
    // one of them. With 3 set-ups the grid has 4 rows; going from 2 rows to 4 creates only rows 2
    // and 3.
    const int antes = GridWizard->rowCount();
    GridWizard->setRowCount(linhas);
    for (int r = antes; r < linhas; ++r)
        criaLinha(r);
    for (int r = 0; r < linhas; ++r)
        mostraLinha(r);
}

void TFrmWizard::FimEdicao(int linha, int coluna, const QString& valor)
{
    const int canal = Canal();
    if (linha < 0 || linha >= SetupsWizard || coluna < 0 || coluna > ColMedias)
        return;
    // The stored row is read whole and only the edited cell replaced, so the other three values
    // are kept.
    TSetupWizard s = Tabela.Setup(canal, linha);
    s[size_t(coluna)] = valor;
    // A row below the set-ups in use is the next one.
    const int n = Tabela.NumeroSetups(canal);
    // Set-ups stay contiguous: with 2 in use, an edit in row 5 is stored as row 2.
    if (linha > n)
        linha = n;
    if (Tabela.FimEdicao(canal, linha, s))
        MostraCanal();
}

TResultadoWizard TFrmWizard::BtnOKClick()
{
    // Hiding is passed as a callback, so the window stays open unless the building calls it.
    return ConstroiConfiguracao(m_p, Tabela, EditNomeConfigWizard->text(), [this] { hide(); });
}

void TFrmWizard::BtnDeleteClick()
{
    const int linha = GridWizard->currentRow();
    // currentRow is -1 when no cell is current, and the empty row at the end has no set-up to
    // remove.
    if (linha < 0 || linha >= Tabela.NumeroSetups(Canal()))
        return;
    Tabela.RemoveSetup(Canal(), linha);
    MostraCanal();
}

void TFrmWizard::BtnNewClick()
{
    // A false result leaves the grid as it is.
    if (NovoWizard(m_p, Tabela))
        MostraCanal();
}

QString TFrmWizard::dialogo(bool salvar)
{
    const QString pasta = m_p.DiretorioBase();
    // When set, this function answers in place of the dialog, and its result is used unchanged.
    if (RespondeDialogo)
        return RespondeDialogo(salvar, pasta);
    QFileDialog d(this);
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setDirectory(pasta);
    d.setWindowTitle(salvar ? tr_("Salva Wizard") : tr_("Abre Wizard"));
    d.setNameFilter(tr_("Arquivos de Wizard KORU") + QStringLiteral(" (*.Wiza8 *.wiza8)"));
    d.setDefaultSuffix(QStringLiteral("Wiza8"));
    d.setAcceptMode(salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(salvar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    return d.selectedFiles().constFirst();
}

void TFrmWizard::BtnSaveClick()
{
    QString arquivo = dialogo(true);
    if (arquivo.trimmed().isEmpty())
        return;
    // The dialog's default suffix only completes a name that has none: "plano.txt" becomes
    // "plano.txt.Wiza8" here, while "plano.wiza8" is kept.
    if (!arquivo.endsWith(QStringLiteral(".Wiza8"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".Wiza8");
    QString erro;
    if (!Tabela.Salva(arquivo, &erro))
        My_Message(tr_("Erro ao salvar arquivo") + QLatin1Char(' ') + QDir::toNativeSeparators(arquivo) + QLatin1Char('\n') + erro);
}

void TFrmWizard::BtnOpenClick()
{
    const QString arquivo = dialogo(false);
    if (arquivo.trimmed().isEmpty())
        return;
    QString erro;
    if (!Tabela.Abre(arquivo, &erro)) {
        My_Message(tr_("Arquivo Corrompido") + QLatin1Char('\n') + QDir::toNativeSeparators(arquivo) + QLatin1Char('\n') + erro);
        return;
    }
    MostraCanal();
}

void TFrmWizard::Traduz()
{
    retraduz(this);
    QStringList titulos;
    for (const char* c : Colunas)
        titulos << tr_(c);
    // The kind captions are translated when their list is filled, so the redraw that follows is
    // needed to change their language.
    GridWizard->setHorizontalHeaderLabels(titulos);
    MostraCanal();
}

void TFrmWizard::closeEvent(QCloseEvent* e)
{
    // Closing only hides the one wizard.
    e->ignore();
    // The table and the names typed are still there when the window is shown again.
    hide();
}

bool TFrmWizard::eventFilter(QObject* o, QEvent* e)
{
    // A cell's drop-down or spinner taking the focus makes its row the current one (for
    // "Delete Record").
    if (e->type() == QEvent::FocusIn && o->property(PropLinha).isValid())
        GridWizard->setCurrentCell(o->property(PropLinha).toInt(), o->property(PropColuna).toInt());
    // The event is passed on, so the cell still receives its focus as usual.
    return QWidget::eventFilter(o, e);
}

} // namespace koru
