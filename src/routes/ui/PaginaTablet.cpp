/*
 * Copies a route's structure or its data between the local base and a remote folder, in either
 * direction. Four groups each hold a route path and a button; habilita works out which buttons may
 * be pressed whenever a path changes and around each copy. A button calls Executa, which fills a
 * TEspelho with folders and callbacks and hands it to Espelha. The callbacks run the event loop
 * during the copy, so the page repaints and Cancel can be pressed, while m_ocupada keeps a second
 * copy from starting.
 */
#include "routes/ui/PaginaTablet.h"

#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/Traducao.h"
#include "routes/EspelhoRemoto.h"
#include "routes/ui/PaginaTransferencia.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace koru {

namespace {

// True only for an existing file. A folder does not count, nor does a blank text, so a path
// holding just the folder to search leaves its button disabled.
bool arquivoExiste(const QString& p) { return !p.trimmed().isEmpty() && QFileInfo(p).isFile(); }

} // namespace

TPaginaTablet::TPaginaTablet(QWidget* parent) : QWidget(parent)
{
    auto* v = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    m_labelRemoto = new QLabel(this);
    DirectoryEditBaseRemoto = new QLineEdit(this);
    auto* procura = BotaoProcura(this);
    topo->addWidget(m_labelRemoto, 0, 0);
    topo->addWidget(DirectoryEditBaseRemoto, 0, 1);
    topo->addWidget(procura, 0, 2);
    v->addLayout(topo);
    // Builds one group and stores its edit and button in the members passed by reference. The
    // layout is returned so that the caller can add more to it, as the data export does with its
    // check box in row 1.
    const auto grupo = [&](int i, QLineEdit*& edit, QPushButton*& botao, const char* texto) {
        m_grupos[i] = new QGroupBox(this);
        auto* g = new QGridLayout(m_grupos[i]);
        edit = new QLineEdit(m_grupos[i]);
        auto* p = BotaoProcura(m_grupos[i]);
        botao = new QPushButton(m_grupos[i]);
        defineTexto(botao, texto);
        g->addWidget(edit, 0, 0);
        g->addWidget(p, 0, 1);
        g->addWidget(botao, 0, 2);
        v->addWidget(m_grupos[i]);
        // The inner lambda copies the edit's pointer, which stays valid after the helper has
        // returned.
        connect(p, &QPushButton::clicked, this, [this, edit] { ProcuraRota(this, edit, dialogoRota); });
        connect(edit, &QLineEdit::textChanged, this, &TPaginaTablet::habilita);
        return g;
    };
    grupo(0, FileNameEditRotaExportaOrigem, BtnExportaRota, "Exportar Estrutura");
    grupo(1, FileNameEditRotaImportaOrigem, BtnImportaRota, "Importar Estrutura");
    QGridLayout* g = grupo(2, FileNameEditExportaDadosOrigem, BtnExportaDadosRota, "Exportar Dados");
    ChkBoxLimparAposExportar = new QCheckBox(m_grupos[2]);
    defineTexto(ChkBoxLimparAposExportar, "Limpar Dados após exportar");
    g->addWidget(ChkBoxLimparAposExportar, 1, 0);
    grupo(3, FileNameEditImportDadosOrigem, BtnImportaDadosRota, "Importar Dados");
    BtnCancelaImpExp = new QPushButton(this);
    defineTexto(BtnCancelaImpExp, "Cancela");
    BtnCancelaImpExp->hide();
    StatusPaneExpRotaStatus = new QLabel(this);
    StatusPaneDir = new QLabel(this);
    StatusPaneImpRotaContaSub = new QLabel(this);
    for (QLabel* l : {StatusPaneExpRotaStatus, StatusPaneDir, StatusPaneImpRotaContaSub})
        l->setTextFormat(Qt::PlainText);
    Progresso = new QProgressBar(this);
    Progresso->setValue(0);
    auto* h = new QHBoxLayout;
    h->addWidget(StatusPaneExpRotaStatus, 1);
    h->addWidget(StatusPaneImpRotaContaSub);
    h->addWidget(BtnCancelaImpExp);
    v->addLayout(h);
    v->addWidget(StatusPaneDir);
    v->addWidget(Progresso);
    v->addStretch(1);

    // This edit is already connected to habilita by the group helper, and slots run in the order
    // of connection. The first call still sees the old m_dadosExportados, so habilita is called
    // again once the flag is cleared.
    connect(FileNameEditExportaDadosOrigem, &QLineEdit::textChanged, this, [this] {
        m_dadosExportados = false;
        habilita();
    });
    // Once the text names a usable folder, both import paths are replaced by it, a route chosen
    // there before included. They then name a folder, not a file, so the import buttons wait until
    // a route is picked.
    connect(DirectoryEditBaseRemoto, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (PastaTransferencia(t)) {
            FileNameEditRotaImportaOrigem->setText(ComBarraTransferencia(t));
            FileNameEditImportDadosOrigem->setText(ComBarraTransferencia(t));
        }
        habilita();
    });
    connect(procura, &QPushButton::clicked, this, [this] { ProcuraPasta(this, DirectoryEditBaseRemoto, dialogoPasta); });
    connect(BtnExportaRota, &QPushButton::clicked, this, [this] { Executa(OperacaoEspelho::ExportaEstrutura); });
    connect(BtnImportaRota, &QPushButton::clicked, this, [this] { Executa(OperacaoEspelho::ImportaEstrutura); });
    connect(BtnExportaDadosRota, &QPushButton::clicked, this, [this] { Executa(OperacaoEspelho::ExportaDados); });
    connect(BtnImportaDadosRota, &QPushButton::clicked, this, [this] { Executa(OperacaoEspelho::ImportaDados); });
    // Only sets a flag; the running copy learns of it when it calls e.cancelado.
    connect(BtnCancelaImpExp, &QPushButton::clicked, this, [this] { m_cancela = true; });
    Traduz();
    habilita();
}

// Fills only the export paths that are still empty, so a route already chosen is kept. The pattern
// is a starting point for the search and does not enable the export buttons.
void TPaginaTablet::setPastaRotas(const QString& pasta)
{
    for (QLineEdit* e : {FileNameEditRotaExportaOrigem, FileNameEditExportaDadosOrigem})
        if (e->text().isEmpty())
            e->setText(ComBarraTransferencia(pasta) + QStringLiteral("*.ROTA8"));
}

// The label and the group titles are set here by hand, so the constructor calls this only after
// all four groups exist.
void TPaginaTablet::Traduz()
{
    retraduz(this);
    m_labelRemoto->setText(tr_("Dir Base Remoto:"));
    m_grupos[0]->setTitle(tr_("Exporta Extrutura da Rota"));
    m_grupos[1]->setTitle(tr_("Importa Estrutura da Rota"));
    m_grupos[2]->setTitle(tr_("Exporta Dados da Rota"));
    m_grupos[3]->setTitle(tr_("Importa Dados da Rota"));
}

// Needs all four edits and buttons to exist. Exporting data has one condition more than the
// others: after an export it stays disabled until its path is edited, which clears
// m_dadosExportados.
void TPaginaTablet::habilita()
{
    const bool remoto = PastaTransferencia(DirectoryEditBaseRemoto->text());
    BtnExportaRota->setEnabled(!m_ocupada && remoto && arquivoExiste(FileNameEditRotaExportaOrigem->text()));
    BtnExportaDadosRota->setEnabled(!m_ocupada && !m_dadosExportados && remoto
                                    && arquivoExiste(FileNameEditExportaDadosOrigem->text()));
    BtnImportaRota->setEnabled(!m_ocupada && arquivoExiste(FileNameEditRotaImportaOrigem->text()));
    BtnImportaDadosRota->setEnabled(!m_ocupada && arquivoExiste(FileNameEditImportDadosOrigem->text()));
}

void TPaginaTablet::Executa(OperacaoEspelho op)
{
    QLineEdit* edit = op == OperacaoEspelho::ExportaEstrutura ? FileNameEditRotaExportaOrigem
                      : op == OperacaoEspelho::ImportaEstrutura ? FileNameEditRotaImportaOrigem
                      : op == OperacaoEspelho::ExportaDados     ? FileNameEditExportaDadosOrigem
                                                                : FileNameEditImportDadosOrigem;
    // The tests are made again because habilita does not run when the disk changes: a file or
    // folder may have gone since the button was enabled.
    if (m_ocupada || !arquivoExiste(edit->text()) || !PastaTransferencia(DirectoryEditBaseRemoto->text()))
        return;
    const bool exporta = op == OperacaoEspelho::ExportaEstrutura || op == OperacaoEspelho::ExportaDados;
    m_ocupada = true;
    // Must be cleared before the copy starts, since the previous run leaves it true and the first
    // call of e.cancelado would report a cancel.
    m_cancela = false;
    // Set before the copy and not taken back afterwards, whatever the result.
    if (op == OperacaoEspelho::ExportaDados)
        m_dadosExportados = true;
    habilita();
    BtnCancelaImpExp->show();
    StatusPaneExpRotaStatus->setText((exporta ? tr_("Exportando") : tr_("Importando")) + QStringLiteral("..."));
    // The remote folder and the route path are taken as copies, so typing in the edits while
    // events are processed does not alter the copy under way.
    TEspelho e;
    e.baseLocal = m_base;
    e.baseRemota = DirectoryEditBaseRemoto->text();
    e.backup = m_backup;
    e.dashBoard = m_dashBoard;
    // Processing events here lets a click on the cancel button reach its slot before the flag is
    // read; Executa itself does not return to the event loop until Espelha ends.
    e.cancelado = [this] {
        QCoreApplication::processEvents();
        return m_cancela;
    };
    e.progresso = [this](int i, int n, const QString& pasta) {
        // A maximum of 0 would turn the bar into a busy indicator, hence at least 1. It is set
        // before the value because QProgressBar ignores a value out of range: with the maximum
        // still at 20, step 30 of 40 would not show.
        Progresso->setMaximum(std::max(1, n));
        Progresso->setValue(i);
        StatusPaneDir->setText(QDir::toNativeSeparators(pasta));
        QCoreApplication::processEvents();
    };
    e.copiou = [this](int n) { StatusPaneImpRotaContaSub->setText(tr_("Arquivos") + QStringLiteral(": ") + QString::number(n)); };
    // The check box counts for the data export alone; for the other three operations the last
    // argument is false even when it is ticked.
    const TResultadoEspelho r = Espelha(e, op, edit->text(), op == OperacaoEspelho::ExportaDados && ChkBoxLimparAposExportar->isChecked());
    m_ocupada = false;
    m_cancela = true;
    BtnCancelaImpExp->hide();
    StatusPaneExpRotaStatus->setText(tr_("Pronto"));
    StatusPaneDir->clear();
    Progresso->setValue(0);
    // Runs after m_ocupada is cleared, otherwise all four buttons would stay disabled.
    habilita();
    // The messages come last, when the page is ready again. A copy that failed as a whole shows
    // its error; one that went through but left files out lists them one per line.
    if (!r.ok)
        My_Message(tr_("Não foi possível copiar") + QLatin1Char('\n') + r.erro);
    else if (!r.falhas.isEmpty())
        My_Message(tr_("Arquivos não copiados") + QLatin1Char('\n') + r.falhas.join(QLatin1Char('\n')));
}

} // namespace koru
