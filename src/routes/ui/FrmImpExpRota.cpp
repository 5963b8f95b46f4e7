/*
 * Builds the transfer window in code and keeps it a mirror of the ColetorRotas object it owns. A
 * user action either stores a choice in that object or calls one of its handlers. The object's
 * `mudou` signal then runs `mostra`, which copies the state back into the widgets. A value set
 * straight on a widget that `mostra` writes therefore lasts only until the next refresh, so
 * lasting changes belong in the collector. Exporting inspectors has an extra step here, since the
 * PINs are asked for between the permission check and the export.
 */
#include "routes/ui/FrmImpExpRota.h"

#include "platform/Translate.h"
#include "platform/ui/Traducao.h"
#include "routes/ColetorRotas.h"
#include "routes/ui/DlgSenhasInspetores.h"
#include "routes/ui/PaginaTablet.h"
#include "routes/ui/PaginaZR310.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace koru {

namespace {

// The seven red warning lines of a collector page.
QWidget* avisos(const std::array<const char*, 7>& linhas)
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setSpacing(0);
    for (const char* t : linhas) {
        auto* r = new QLabel;
        // A QLabel guesses the format of its text by default; plain text shows each line exactly
        // as written.
        r->setTextFormat(Qt::PlainText);
        r->setStyleSheet(QStringLiteral("color: red;"));
        defineTexto(r, t);
        l->addWidget(r);
    }
    // The stretch takes the spare height, so the lines stay together at the top.
    l->addStretch();
    return w;
}

// The button is returned without a parent; the layout it goes into hands it to the widget that
// layout belongs to.
QPushButton* botao(const char* texto)
{
    auto* b = new QPushButton;
    defineTexto(b, texto);
    return b;
}

} // namespace

// Qt::Window keeps this a separate window even with a parent. The collector is a child object of
// the window, so Qt deletes it along with the window.
TFrmImpExpRota::TFrmImpExpRota(LinkColetor& link, QWidget* parent)
    : QWidget(parent, Qt::Window), m_coletor(new ColetorRotas(link, this))
{
    setObjectName(QStringLiteral("FrmImpExpRota"));
    defineTexto(this, "Importa / Exporta Rotas");
    auto* raiz = new QVBoxLayout(this);
    PageControl = new QTabWidget;
    raiz->addWidget(PageControl, 1);

    // The order of the tabs matters: Tablet is 0, ZR310 is 1 and Coletor is 2. The `pedePagina`
    // handler casts its enum value to this index, and `Traduz` renames tab 2 by number.
    PaginaTablet = new TPaginaTablet;
    PageControl->addTab(PaginaTablet, QStringLiteral("Tablet"));
    auto* zr310 = new QWidget;
    auto* lz = new QHBoxLayout(zr310);
    PaginaZR310 = new TPaginaZR310;
    lz->addWidget(PaginaZR310, 1);
    lz->addWidget(avisos({"ATENÇÃO!", "As configurações de leituras para o coletor devem",
                          "ser de 8k ou 16k linhas e filtro conforme a Unidade:", "- Velocidade: 2kHz",
                          "- Envelope:   1kHz", "- Aceleração: 5kHz",
                          "Configurações diferentes devem ser adquiridas pelo KORU"}));
    PageControl->addTab(zr310, QStringLiteral("ZR310"));

    auto* pagina = new QWidget;
    auto* lp = new QGridLayout(pagina);
    auto* exporta = new QGroupBox;
    defineTexto(exporta, "Exporta Extrutura da Rota");
    auto* le = new QGridLayout(exporta);
    FileNameEditRotaExporta311 = new QLineEdit;
    auto* procura = new QToolButton;
    procura->setText(QStringLiteral("..."));
    BtnExportaRota311 = botao("Exportar Estrutura");
    le->addWidget(FileNameEditRotaExporta311, 0, 0);
    le->addWidget(procura, 0, 1);
    le->addWidget(BtnExportaRota311, 1, 0, 1, 2);
    auto* importa = new QGroupBox;
    defineTexto(importa, "Importa Dados da Rota");
    auto* li = new QGridLayout(importa);
    CmbListaRotas = new QComboBox;
    chk_Todas_Rotas = new QCheckBox;
    defineTexto(chk_Todas_Rotas, "Todas as Rotas");
    BtnImportaRota31x = botao("Importar Dados");
    li->addWidget(CmbListaRotas, 0, 0);
    li->addWidget(chk_Todas_Rotas, 0, 1);
    li->addWidget(BtnImportaRota31x, 1, 0, 1, 2);
    btn_Dados_Balance = botao(" Dados Balanceamento");
    btn_Get_Log = botao("Dados Histórico");
    btn_Dados_Insp = botao(" Dados Inspeção");
    btn_exporta_inspetor = botao("Exporta Lista Inspetores");
    btn_exporta_inspetor->setVisible(false);
    auto* dir = new QHBoxLayout;
    auto* rotuloDir = new QLabel;
    defineTexto(rotuloDir, "Dir Coletor:");
    // The home folder is only a starting value; `mostra` replaces it once the collector has a
    // folder of its own.
    dirEdit_ZR31X = new QLineEdit(QDir::homePath());
    defineDica(dirEdit_ZR31X, "Indique o diretório dos dados do coletor");
    auto* procuraDir = new QToolButton;
    procuraDir->setText(QStringLiteral("..."));
    dir->addWidget(rotuloDir);
    dir->addWidget(dirEdit_ZR31X, 1);
    dir->addWidget(procuraDir);
    MemoLog = new QPlainTextEdit;
    MemoLog->setReadOnly(true);
    MemoLog->setVisible(false);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btn_Dados_Balance, btn_Get_Log, btn_Dados_Insp, btn_exporta_inspetor})
        botoes->addWidget(b);
    lp->addWidget(exporta, 0, 0);
    lp->addWidget(importa, 1, 0);
    lp->addLayout(botoes, 2, 0);
    lp->addLayout(dir, 3, 0);
    // The warnings take column 1 beside the four rows of controls (0 to 3). The log lies in row 4
    // across both columns, and the empty row 5 takes the stretch, so the controls stay at the top
    // while the log is hidden.
    lp->addWidget(avisos({"ATENÇÃO!", "As configurações de leituras para o coletor devem",
                          "ser de 8k ou 16k linhas e filtro conforme a Unidade:", "- Velocidade: 200Hz a 10kHz",
                          "- Envelope:   200Hz a 1kHz", "- Aceleração: 200Hz a 10kHz",
                          "Configurações diferentes devem ser adquiridas pelo KORU"}),
                  0, 1, 4, 1);
    lp->addWidget(MemoLog, 4, 0, 1, 2);
    lp->setRowStretch(5, 1);
    PageControl->addTab(pagina, tr_("Coletor"));
    PageControl->setCurrentIndex(2);

    AnimateImportaExporta = new QProgressBar;
    // A range of 0 to 0 turns the bar into a busy indicator, which has no percentage to show.
    AnimateImportaExporta->setRange(0, 0);
    AnimateImportaExporta->setTextVisible(false);
    AnimateImportaExporta->setVisible(false);
    raiz->addWidget(AnimateImportaExporta);
    auto* barra = new QHBoxLayout;
    // The pointer is taken by reference, so each call fills in the member it is given.
    const auto pane = [&](QLabel*& l, int esticar) {
        l = new QLabel;
        l->setTextFormat(Qt::PlainText);
        l->setFrameShape(QFrame::StyledPanel);
        barra->addWidget(l, esticar);
    };
    pane(StatusPaneExporRotaContaDir, 1);
    pane(StatusPaneExpRotaStatus, 1);
    pane(StatusPaneImpRotaContaSub, 1);
    pane(StatusPaneDir, 2);
    ProgressStatusImportRota = new QProgressBar;
    // Percentage, then value and maximum: 3 parts of 12 read "25% (3/12)".
    ProgressStatusImportRota->setFormat(QStringLiteral("%p% (%v/%m)"));
    barra->addWidget(ProgressStatusImportRota, 1);
    raiz->addLayout(barra);

    ColetorRotas& c = *m_coletor;
    connect(&c, &ColetorRotas::mudou, this, &TFrmImpExpRota::mostra);
    connect(&c, &ColetorRotas::pedePagina, this, [this](PaginaTransferencia p) { PageControl->setCurrentIndex(int(p)); });
    connect(procura, &QToolButton::clicked, this, [this] {
        const QString a = dialogoRota ? dialogoRota(FileNameEditRotaExporta311->text())
                                      : QFileDialog::getOpenFileName(this, QString(), FileNameEditRotaExporta311->text(),
                                                                     QStringLiteral("*.ROTA8 *.rota8;;SERIE.TXT (*.TXT *.txt)"));
        // An empty answer is a cancelled dialog and leaves the edit as it was.
        if (!a.isEmpty())
            FileNameEditRotaExporta311->setText(a);
    });
    connect(procuraDir, &QToolButton::clicked, this, [this] {
        const QString a = dialogoPasta ? dialogoPasta(dirEdit_ZR31X->text())
                                       : QFileDialog::getExistingDirectory(this, QString(), dirEdit_ZR31X->text());
        // A chosen folder goes to the collector as well as to the edit, because `mostra` writes
        // the collector's folder back over the edit.
        if (!a.isEmpty()) {
            dirEdit_ZR31X->setText(a);
            m_coletor->dirEditMudou(a);
        }
    });
    connect(BtnExportaRota311, &QPushButton::clicked, this, [this] {
        // The path is copied at the click, before the handler runs, so a name typed by hand counts
        // as much as one picked in the dialog.
        m_coletor->arquivoExporta = FileNameEditRotaExporta311->text();
        m_coletor->BtnExportaRota311Click();
    });
    // `activated` fires only when the user picks an entry. The clearing and selecting done by
    // `mostra` therefore never writes back into `rotaSelecionada`.
    connect(CmbListaRotas, &QComboBox::activated, this, [this](int i) { m_coletor->rotaSelecionada = i; });
    connect(chk_Todas_Rotas, &QCheckBox::toggled, this, [this](bool b) { m_coletor->todasRotas = b; });
    connect(BtnImportaRota31x, &QPushButton::clicked, this, [this] { m_coletor->BtnImportaRota31xClick(); });
    connect(btn_Dados_Balance, &QPushButton::clicked, this, [this] { m_coletor->btn_Dados_BalanceClick(); });
    connect(btn_Get_Log, &QPushButton::clicked, this, [this] { m_coletor->btn_Get_LogClick(); });
    connect(btn_Dados_Insp, &QPushButton::clicked, this, [this] { m_coletor->btn_Dados_InspClick(); });
    connect(btn_exporta_inspetor, &QPushButton::clicked, this, &TFrmImpExpRota::btn_exporta_inspetorClick);
    // The first refresh is made by hand, as `mudou` reports only later changes.
    mostra();
    resize(760, 520);
}

TFrmImpExpRota::~TFrmImpExpRota() = default;

void TFrmImpExpRota::setPastaRotas(const QString& pasta)
{
    FileNameEditRotaExporta311->setText(QDir(pasta).filePath(QStringLiteral("*.ROTA8")));
    PaginaTablet->setPastaRotas(pasta);
    PaginaZR310->setPastaRotas(pasta);
}

void TFrmImpExpRota::Traduz()
{
    retraduzJanela(this);
    PaginaTablet->Traduz();
    PaginaZR310->Traduz();
    // This title was set directly with `tr_` when the tab was added, so it is set again here; the
    // other two titles are fixed names.
    PageControl->setTabText(2, tr_("Coletor"));
}

void TFrmImpExpRota::ParaTransferencia()
{
    // Both steps go through the collector, since `mostra` takes the animation and the folder pane
    // from its state.
    m_coletor->paraAnimacao();
    m_coletor->statusDir({});
}

void TFrmImpExpRota::btn_exporta_inspetorClick()
{
    ColetorRotas& c = *m_coletor;
    // Checked before the dialog, so that nobody types PINs for an export that is then refused.
    if (!c.podeExportarInspetores())
        return;
    const QStringList nomes = c.usuarios->Nomes();
    const std::optional<QStringList> senhas
        = dialogoSenhas ? dialogoSenhas(nomes) : TDlgSenhasInspetores::pede(this, nomes);
    // No value means the dialog was cancelled; a list, even an empty one, goes on to the export.
    if (senhas)
        c.btn_exporta_inspetorClick(*senhas);
}

void TFrmImpExpRota::closeEvent(QCloseEvent* e)
{
    // Ignoring the event keeps the window and its collector alive, so the transfer state survives
    // a close.
    e->ignore();
    hide();
}

void TFrmImpExpRota::mostra()
{
    // Changing the widgets below can lead back here through the collector's signal; the nested
    // call returns at once instead of refreshing halfway through a refresh.
    if (m_mostrando)
        return;
    m_mostrando = true;
    const ColetorRotas& c = *m_coletor;
    // The list is rebuilt only when it differs, so a refresh does not disturb a box in use. Counts
    // are compared first, then texts: {"A", "B"} against {"A", "C"} have the same count but differ
    // at index 1, so the box is filled again.
    if (CmbListaRotas->count() != c.rotas.size()
        || [&] {
               for (int i = 0; i < c.rotas.size(); ++i)
                   if (CmbListaRotas->itemText(i) != c.rotas[i])
                       return true;
               return false;
           }()) {
        CmbListaRotas->clear();
        CmbListaRotas->addItems(c.rotas);
    }
    // Needed after a rebuild too, since filling an empty box selects its first entry.
    CmbListaRotas->setCurrentIndex(c.rotaSelecionada);
    for (QPushButton* b : {BtnImportaRota31x, btn_Dados_Balance, btn_Get_Log, btn_Dados_Insp})
        b->setEnabled(c.botoesHabilitados);
    AnimateImportaExporta->setVisible(c.animacao);
    // Setting the text again would lose the reader's scroll position and selection, so an
    // unchanged log is left alone.
    if (MemoLog->toPlainText() != c.memoLog.join(QLatin1Char('\n')))
        MemoLog->setPlainText(c.memoLog.join(QLatin1Char('\n')));
    MemoLog->setVisible(c.memoVisivel);
    // An empty folder in the collector leaves the edit with what it already shows.
    if (!c.pastaColetor.isEmpty() && dirEdit_ZR31X->text() != c.pastaColetor)
        dirEdit_ZR31X->setText(c.pastaColetor);
    StatusPaneExpRotaStatus->setText(c.textoExpRota);
    StatusPaneImpRotaContaSub->setText(c.statusContaSub);
    StatusPaneDir->setText(c.statusDirTexto);
    // The maximum stays at 1 or more, because 0 would turn this bar into a busy indicator. It is
    // set before the value, which QProgressBar ignores when out of range; hence the cap: 12 parts
    // of 10 show as 10, and 3 parts of 0 show as 1 of 1.
    ProgressStatusImportRota->setMaximum(std::max(1, c.totalDePartes));
    ProgressStatusImportRota->setValue(std::min(c.partes, std::max(1, c.totalDePartes)));
    m_mostrando = false;
}

} // namespace koru
