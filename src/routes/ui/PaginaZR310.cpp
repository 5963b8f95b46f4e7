/*
 * Builds a page of three path edits and runs three jobs on them: exporting a route, importing its
 * data and clearing it. Changes to the edits and the check box lead to habilita, which derives the
 * enabled state of the buttons from the paths and m_ocupada. A job sets m_ocupada, calls habilita,
 * runs with progresso as its callback and calls fim before it shows its outcome. Because progresso
 * runs the event loop inside the job, the m_ocupada test at the top of the handlers keeps a second
 * job from starting within the first.
 */
#include "routes/ui/PaginaZR310.h"

#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/Traducao.h"
#include "routes/TrocaZR310.h"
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

TPaginaZR310::TPaginaZR310(QWidget* parent) : QWidget(parent)
{
    auto* v = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    m_labelColetor = new QLabel(this);
    DirectoryEditColetor = new QLineEdit(this);
    defineDica(DirectoryEditColetor, "Indique o diretório dos dados do coletor");
    m_procuraColetor = BotaoProcura(this);
    topo->addWidget(m_labelColetor, 0, 0);
    topo->addWidget(DirectoryEditColetor, 0, 1);
    topo->addWidget(m_procuraColetor, 0, 2);
    v->addLayout(topo);

    m_grupoExporta = new QGroupBox(this);
    auto* ge = new QGridLayout(m_grupoExporta);
    FileNameEditRotaExporta310 = new QLineEdit(m_grupoExporta);
    defineDica(FileNameEditRotaExporta310, "Selecione o arquivo de Rota no PC");
    m_procuraRota = BotaoProcura(m_grupoExporta);
    BtnExportaRota310 = new QPushButton(m_grupoExporta);
    defineTexto(BtnExportaRota310, "Exportar Estrutura");
    ge->addWidget(FileNameEditRotaExporta310, 0, 0);
    ge->addWidget(m_procuraRota, 0, 1);
    ge->addWidget(BtnExportaRota310, 0, 2);
    v->addWidget(m_grupoExporta);

    m_grupoImporta = new QGroupBox(this);
    auto* gi = new QGridLayout(m_grupoImporta);
    EditDirImportaZR310 = new QLineEdit(m_grupoImporta);
    m_procuraImporta = BotaoProcura(m_grupoImporta);
    BtnImportaRota310 = new QPushButton(m_grupoImporta);
    defineTexto(BtnImportaRota310, "Importar Dados");
    ChkBoxApagaAposImportar = new QCheckBox(m_grupoImporta);
    defineTexto(ChkBoxApagaAposImportar, "Apaga Dados Apos Importar");
    BtnApagaDados = new QPushButton(m_grupoImporta);
    defineTexto(BtnApagaDados, "Limpa Pontos Lidos");
    defineDica(BtnApagaDados, "Apaga todos os valores do coletor");
    gi->addWidget(EditDirImportaZR310, 0, 0);
    gi->addWidget(m_procuraImporta, 0, 1);
    gi->addWidget(BtnImportaRota310, 0, 2);
    gi->addWidget(ChkBoxApagaAposImportar, 1, 0);
    gi->addWidget(BtnApagaDados, 1, 2);
    v->addWidget(m_grupoImporta);

    StatusPaneExpRotaStatus = new QLabel(this);
    StatusPaneDir = new QLabel(this);
    // Plain text keeps a path or item containing "<" or "&" from being read as markup.
    for (QLabel* l : {StatusPaneExpRotaStatus, StatusPaneDir})
        l->setTextFormat(Qt::PlainText);
    Progresso = new QProgressBar(this);
    Progresso->setValue(0);
    v->addWidget(StatusPaneExpRotaStatus);
    v->addWidget(StatusPaneDir);
    v->addWidget(Progresso);
    v->addStretch(1);

    // The import folder follows the collector folder: "D:/ZR" here puts "D:/ZR/" there. An import
    // folder chosen separately lasts until this edit changes again.
    connect(DirectoryEditColetor, &QLineEdit::textChanged, this, [this](const QString& t) {
        EditDirImportaZR310->setText(ComBarraTransferencia(t));
        // Needed besides the import edit's own signal: going from "D:/ZR" to "D:/ZR/" leaves the
        // import text the same, so that edit emits nothing.
        habilita();
    });
    connect(FileNameEditRotaExporta310, &QLineEdit::textChanged, this, &TPaginaZR310::habilita);
    connect(EditDirImportaZR310, &QLineEdit::textChanged, this, &TPaginaZR310::habilita);
    connect(ChkBoxApagaAposImportar, &QCheckBox::toggled, this, &TPaginaZR310::habilita);
    connect(BtnExportaRota310, &QPushButton::clicked, this, &TPaginaZR310::BtnExportaRota310Click);
    connect(BtnImportaRota310, &QPushButton::clicked, this, &TPaginaZR310::BtnImportaRota310Click);
    connect(BtnApagaDados, &QPushButton::clicked, this, &TPaginaZR310::BtnApagaDadosClick);
    connect(m_procuraColetor, &QPushButton::clicked, this, [this] { ProcuraPasta(this, DirectoryEditColetor, dialogoPasta); });
    connect(m_procuraImporta, &QPushButton::clicked, this, [this] { ProcuraPasta(this, EditDirImportaZR310, dialogoPasta); });
    connect(m_procuraRota, &QPushButton::clicked, this, [this] { ProcuraRota(this, FileNameEditRotaExporta310, dialogoRota); });
    // Both calls come last because they use the widgets created above; with the edits still empty,
    // habilita leaves the job buttons disabled.
    Traduz();
    habilita();
}

void TPaginaZR310::setPastaRotas(const QString& pasta)
{
    // A route already entered is kept. The mask names a folder for the browse button and normally
    // no existing file, so export stays disabled until a real route is chosen.
    if (FileNameEditRotaExporta310->text().isEmpty())
        FileNameEditRotaExporta310->setText(ComBarraTransferencia(pasta) + QStringLiteral("*.ROTA8"));
}

void TPaginaZR310::Traduz()
{
    retraduz(this);
    m_labelColetor->setText(tr_("Dir Coletor:"));
    m_grupoExporta->setTitle(tr_("Exporta Extrutura da Rota"));
    m_grupoImporta->setTitle(tr_("Importa Dados da Rota"));
}

void TPaginaZR310::habilita()
{
    const bool coletor = PastaTransferencia(DirectoryEditColetor->text());
    BtnExportaRota310->setEnabled(!m_ocupada && coletor && QFileInfo(FileNameEditRotaExporta310->text()).isFile());
    const bool importa = !m_ocupada && coletor && PastaTransferencia(EditDirImportaZR310->text());
    BtnImportaRota310->setEnabled(importa);
    ChkBoxApagaAposImportar->setEnabled(importa);
    // With the check box on, the import calls the clearing itself, so the separate button is
    // disabled. That call goes straight to the handler and does not depend on the button's state.
    BtnApagaDados->setEnabled(importa && !ChkBoxApagaAposImportar->isChecked());
}

bool TPaginaZR310::progresso(int feito, int total, const QString& item)
{
    // A maximum of at least 1, since QProgressBar shows a busy indicator when minimum and maximum
    // are both 0.
    Progresso->setMaximum(std::max(1, total));
    // QProgressBar ignores a value outside its range, so 7 done of 5 is shown as 5 instead of
    // leaving the bar where it was.
    Progresso->setValue(std::min(feito, Progresso->maximum()));
    StatusPaneDir->setText(QDir::toNativeSeparators(item));
    // Repaints the page, but also delivers clicks and typing, so handlers of this page can run
    // before the job goes on.
    QCoreApplication::processEvents();
    return true;
}

// Resets both status labels, so a job has to call it before writing its own result text. It clears
// m_ocupada before habilita, which would otherwise keep the buttons disabled.
void TPaginaZR310::fim()
{
    StatusPaneExpRotaStatus->setText(tr_("Pronto"));
    StatusPaneDir->clear();
    Progresso->setValue(0);
    m_ocupada = false;
    habilita();
}

void TPaginaZR310::BtnExportaRota310Click()
{
    if (m_ocupada)
        return;
    m_ocupada = true;
    habilita();
    StatusPaneExpRotaStatus->setText(tr_("Exportando") + QStringLiteral("..."));
    // The paths are taken from the edits once, at the call; text typed while the job runs does not
    // redirect it.
    const TResultadoZR310 r = ExportaRotaZR310(m_base, FileNameEditRotaExporta310->text(), DirectoryEditColetor->text(),
                                               [this](int f, int t, const QString& i) { return progresso(f, t, i); });
    fim();
    if (!r.ok) {
        My_Message(tr_("Não foi possível exportar a rota") + QLatin1Char('\n') + r.erro);
        return;
    }
    // Written after fim, which would have cleared it; the point count then stays visible until
    // another job changes the label.
    StatusPaneDir->setText(tr_("Pontos Válidos") + QStringLiteral(": ") + QString::number(r.pontos));
    if (enviaRelogio)
        enviaRelogio();
}

void TPaginaZR310::BtnImportaRota310Click()
{
    if (m_ocupada)
        return;
    m_ocupada = true;
    habilita();
    StatusPaneExpRotaStatus->setText(tr_("Importando") + QStringLiteral("..."));
    const TResultadoZR310 r = ImportaRotaZR310(m_base, DirectoryEditColetor->text(), EditDirImportaZR310->text(),
                                               [this](int f, int t, const QString& i) { return progresso(f, t, i); });
    fim();
    if (!r.ok) {
        My_Message(tr_("Não foi possível importar os dados") + QLatin1Char('\n') + r.erro);
        return;
    }
    if (!r.avisos.isEmpty())
        My_Message(tr_("Arquivos ignorados") + QLatin1Char('\n') + r.avisos.join(QLatin1Char('\n')));
    // A failed import has returned by now, so nothing is cleared after it; ignored files do not
    // prevent the clearing. fim has already released m_ocupada, so the handler's guard lets this
    // call through, and its question is still asked.
    if (ChkBoxApagaAposImportar->isChecked())
        BtnApagaDadosClick();
}

void TPaginaZR310::BtnApagaDadosClick()
{
    if (m_ocupada)
        return;
    const Resposta resp = messages().question(
        tr_("Apagar os dados Anteriores dessa Rota no Coletor? Essa operação não pode ser desfeita."), true, tr_("ATENÇÃO"));
    // Both yes and no start the job, passing true or false to LimpaRotaZR310; another answer
    // leaves without touching the collector.
    if (resp != Resposta::Sim && resp != Resposta::Nao)
        return;
    m_ocupada = true;
    habilita();
    const TResultadoZR310 r = LimpaRotaZR310(DirectoryEditColetor->text(), EditDirImportaZR310->text(), resp == Resposta::Sim,
                                             [this](int f, int t, const QString& i) { return progresso(f, t, i); });
    fim();
    if (!r.ok)
        My_Message(r.erro);
    else if (!r.avisos.isEmpty())
        My_Message(r.avisos.join(QLatin1Char('\n')));
}

} // namespace koru
