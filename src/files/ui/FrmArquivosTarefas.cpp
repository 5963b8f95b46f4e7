// The files window's batch jobs: their questions, the close-all they need, their progress, the
// hold on outside requests while they run, and the backup on a worker thread behind a modal
// progress window.
#include "files/ui/FrmArquivos.h"

#include "files/AlarmeGlobal.h"
#include "files/Backup.h"
#include "files/TarefasPasta.h"
#include "files/ui/IPrincipalArquivos.h"
#include "files/ui/SeguraTarefa.h"
#include "platform/FormatSettings.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/Traducao.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QThread>
#include <QToolButton>

namespace koru {

namespace {

const QString CR = QStringLiteral("\r");

} // namespace

// Gate for each job: refuses, with a message, while m_tarefa is set or the main window is busy for
// an outside request. Callers ask again after their dialogs, since a dialog runs the event loop
// and something else may have started meanwhile.
bool TFrmArquivos::podeComecar()
{
    if (m_tarefa || m_p.OcupadoPorFora()) {
        My_Message(tr_("Aguarde o fim da operação em andamento"));
        return false;
    }
    return true;
}

// Silent when both lists are empty, so a run with nothing to report ends without a box. Otherwise
// the title comes first and each non-empty list follows under its own heading, one name per line.
void TFrmArquivos::mostraListas(const QString& titulo, const QStringList& ignorados, const QStringList& falhas)
{
    if (ignorados.isEmpty() && falhas.isEmpty())
        return;
    QString t = titulo;
    if (!ignorados.isEmpty())
        t += CR + CR + tr_("Deixados como estavam:") + CR + ignorados.join(CR);
    if (!falhas.isEmpty())
        t += CR + CR + tr_("Falharam:") + CR + falhas.join(CR);
    My_Message(t);
}

// ---- Global alarms ------------------------------------------------------------------------------

void TFrmArquivos::ButtonDefAlaGlobalClick()
{
    // Released: the running walk stops at its next entry.
    if (!ButtonDefAlaGlobal->isChecked())
        return;
    // Runs on every way out below, from a bad level to a finished walk, so the button cannot stay
    // pressed, red and labelled as a cancel.
    auto fim = qScopeGuard([this] {
        ButtonDefAlaGlobal->setChecked(false);
        defineTexto(ButtonDefAlaGlobal, "OK");
        ButtonDefAlaGlobal->setStyleSheet(QStringLiteral("color: green"));
    });
    TAlarmeGlobal p;
    // checkedId() gives -1 when no button of the group is checked; the maximum turns that into
    // option 0.
    p.Norma = std::max(RadioGroupNorma->checkedId(), 0);
    p.Banda = std::max(RadioGroupModoAlarme->checkedId(), 0);
    p.Nivel1 = DefAlaGlobalBandaNivel1->text().trimmed();
    p.Nivel2 = DefAlaGlobalBandaNivel2->text().trimmed();
    p.Ativa = CheckBoxAtivaAlaGeral->isChecked();
    p.NaoAlterar = ChkBoxNaoAlteraPrevio->isChecked();
    p.AjustaFiltro = ChkBoxFiltro->isChecked();
    p.Filtro = NumIOFiltro->text().trimmed();
    p.Medias = QString::number(DefGlobalMedia->value());
    p.K0 = chk_K0->isChecked();
    // ValidaAlarmeGlobal reports the offending field here: 1 is the first level, 2 the second.
    // With another value the message is shown and the focus stays where it was.
    int campo = 0;
    if (const QString erro = ValidaAlarmeGlobal(p, &campo); !erro.isEmpty()) {
        My_Message(erro);
        // The field that holds no number, ready to be typed over.
        if (QLineEdit* e = campo == 1 ? DefAlaGlobalBandaNivel1 : campo == 2 ? DefAlaGlobalBandaNivel2 : nullptr) {
            e->setFocus();
            e->selectAll();
        }
        return;
    }
    // With no folder chosen in the tree the base folder stands in. The whole folder goes to the
    // walk as a single item; otherwise the marked items go one by one.
    const QString pasta = m_pastaArvore.isEmpty() ? QDir::cleanPath(m_base) : m_pastaArvore;
    const QStringList itens = ChckBoxTodoDiretorio->isChecked() ? QStringList{pasta} : ItensMarcados();
    if (itens.isEmpty() || pasta.isEmpty())
        return;
    if (messages().question(tr_("Definir esses alarmes para todos os arquivos da pasta ")
                            + QDir::toNativeSeparators(pasta + QLatin1Char('/')) + QLatin1Char('?'))
        != Resposta::Sim)
        return;
    // Asked only after the question is answered, because other work may have begun while the box
    // was open.
    if (!podeComecar())
        return;
    // Declared after the button's guard, so it is destroyed first: the hold ends before the button
    // returns to its resting look.
    SeguraTarefa segura(m_p, m_tarefa);
    PanelContaMudaAlarme->setText(TextoArquivosLidos(0));
    defineTexto(ButtonDefAlaGlobal, "Cancelar");
    ButtonDefAlaGlobal->setStyleSheet(QStringLiteral("color: red"));
    // The configuration open in the channel windows is left: they would write its old values back.
    const QString aberta = m_p.QuantidadeJanelas() > 0 ? m_p.NomeConfig() : QString();
    TAcompanhamentoAlarme a;
    a.Arquivo = [this](const QString& arquivo) { StatusPaneArquivo->setText(QDir::toNativeSeparators(arquivo)); };
    m_lidosAlarme = 0;
    // processEvents() repaints the count and also lets a click on the cancel button through. That
    // click unchecks the button, and a.Continua then answers false. Without it the walk would
    // block the window until its end.
    a.Conta = [this](int n) {
        m_lidosAlarme = n;
        PanelContaMudaAlarme->setText(TextoArquivosLidos(n));
        QApplication::processEvents();
    };
    a.Corrompido = [](const QString& aviso) { My_Message(aviso); };
    a.Continua = [this] { return ButtonDefAlaGlobal->isChecked(); };
    const TResultadoAlarmeGlobal r = AplicaAlarmeGlobalItens(m_base, itens, p, aberta, a);
    StatusPaneArquivo->setText(tr_("Pronto"));
    if (!r.Deixados.isEmpty())
        My_Message(tr_("A configuração aberta não foi alterada; feche-a e repita para ela:") + CR + r.Deixados.join(CR));
}

// ---- Date change and clean-up ------------------------------------------------------------------

void TFrmArquivos::mostraPastaLimpa(const QString& texto)
{
    // Pumping the events here shows the folder name while the job still occupies this thread, and
    // lets btnMudaData be released in the middle of a run.
    Panel_Limpa->setText(texto);
    QApplication::processEvents();
}

// Shared by the date change and the clean-up. The windows are closed last, so an answer of no, or
// a job already running, leaves them open. True means that the caller may take its SeguraTarefa
// and start at once.
bool TFrmArquivos::confirmaTarefaPasta(const QString& pergunta, double dia, const QString& pasta)
{
    const QString texto = pergunta + CR + DateToStr(dia) + CR + tr_("Essa operação não pode ser desfeita.") + CR + CR
                          + relativo(pasta);
    if (messages().question(texto) != Resposta::Sim || !podeComecar())
        return false;
    // Open channel windows would write their old trends back over the job's work.
    if (!m_p.FechaTodasJanelas()) {
        My_Message(tr_("Feche as janelas dos canais antes de continuar"));
        return false;
    }
    return true;
}

void TFrmArquivos::btnMudaDataClick()
{
    // Released: the running walk stops at its next folder.
    if (!btnMudaData->isChecked())
        return;
    // Pops the button up on every return, including refusals and errors, so the next click is
    // again a press that starts a job.
    auto solta = qScopeGuard([this] { btnMudaData->setChecked(false); });
    const QString pasta = m_pastaArvore;
    // A non-empty text is the reason for refusing the folder. It is tested before the dates and
    // the question, so the user is not asked to confirm a job that cannot run.
    if (const QString erro = RecusaPastaTarefa(m_base, pasta); !erro.isEmpty()) {
        My_Message(erro);
        return;
    }
    const QDate antiga = DateTimeOld->date();
    const QDate nova = DateTimeNew->date();
    if (antiga == nova) {
        My_Message(tr_("A nova data deve ser diferente da anterior"));
        return;
    }
    // The date is turned into a number at midnight because confirmaTarefaPasta takes its day as a
    // number and prints it with DateToStr.
    if (!confirmaTarefaPasta(tr_("Mudar a Data dos dados anteriores a "), dataHoraParaNumero(antiga, QTime(0, 0)), pasta))
        return;
    SeguraTarefa segura(m_p, m_tarefa);
    Panel_Conta->setText(TextoAlterados(0));
    TAcompanhamento a;
    a.Pasta = [this](const QString& rel) { mostraPastaLimpa(rel); };
    // Read during the walk: the release that mostraPastaLimpa lets through unchecks the button,
    // and this then answers false.
    a.Continua = [this] { return btnMudaData->isChecked(); };
    const TResultadoTarefa r = MudaDataMedidas(m_base, pasta, antiga, nova, a);
    // An error ends here without touching the final count or the ready text; files that were
    // merely skipped or failed come in the two lists below.
    if (!r.Erro.isEmpty()) {
        My_Message(r.Erro);
        return;
    }
    Panel_Conta->setText(TextoAlterados(r.Alterados));
    Panel_Limpa->setText(tr_("Pronto"));
    mostraListas(TextoAlterados(r.Alterados), r.Ignorados, r.Falhas);
}

void TFrmArquivos::btnLimparClick()
{
    const QString pasta = m_pastaArvore;
    if (const QString erro = RecusaPastaTarefa(m_base, pasta); !erro.isEmpty()) {
        My_Message(erro);
        return;
    }
    // Relogio, when set, replaces the system clock, which makes the limit below repeatable.
    const double agora = Relogio ? Relogio() : agoraNumero();
    // Two ways to the same limit: the date and time picked by the user, or the number of years in
    // SpEditAnos counted back from agora by LimiteAnos. The same value is shown in the question
    // and given to the job.
    const double limite = RdBtnData->isChecked() ? dataHoraParaNumero(DatePickerLimpa->dateTime())
                                                 : LimiteAnos(agora, SpEditAnos->value());
    if (!confirmaTarefaPasta(tr_("Apagar os dados anteriores a data"), limite, pasta))
        return;
    SeguraTarefa segura(m_p, m_tarefa);
    TAcompanhamento a;
    a.Pasta = [this](const QString& rel) { mostraPastaLimpa(rel); };
    const TResultadoTarefa r = LimpaArquivosAntigos(m_base, pasta, limite, a);
    if (!r.Erro.isEmpty()) {
        My_Message(r.Erro);
        return;
    }
    Panel_Limpa->setText(tr_("Pronto"));
    mostraListas(tr_("Apagados") + QStringLiteral(" = ") + QString::number(r.Apagados), r.Ignorados, r.Falhas);
}

// ---- Backup -------------------------------------------------------------------------------------------

void TFrmArquivos::tlbtnBackupClick()
{
    // Tested here to spare the user the question and the folder choice, and again after both,
    // since work may start while they are open.
    if (!podeComecar())
        return;
    if (messages().question(tr_("Tem certeza que deseja efetuar o backup da sua pasta de dados?") + CR
                                + tr_("Tenha em mente que os arquivos de medição serão movidos e os arquivos de histórico serão "
                                      "copiados para a pasta de destino"),
                            false, tr_("ATENÇÃO"))
        != Resposta::Sim)
        return;
    const QString escolhida = EscolhePastaBackup ? EscolhePastaBackup()
                                                 : QFileDialog::getExistingDirectory(this, tr_("Backup"), QString());
    if (escolhida.isEmpty())
        return;
    if (!podeComecar())
        return;
    SeguraTarefa segura(m_p, m_tarefa);
    tlbtnBackup->setEnabled(false);
    // Covers the early return on an error as well as the normal end.
    auto habilita = qScopeGuard([this] { tlbtnBackup->setEnabled(true); });

    // The moves and copies run on a worker; a modal progress window keeps the user (and every
    // request from outside) waiting for its end.
    QProgressDialog progresso(tr_("Backup"), QString(), 0, 0, this);
    progresso.setWindowTitle(tr_("Backup"));
    progresso.setWindowModality(Qt::ApplicationModal);
    progresso.setMinimumDuration(0);
    progresso.setCancelButton(nullptr);
    progresso.setMinimumWidth(420);
    // A copy for the worker, which therefore never reads the window's own member from another
    // thread.
    const QString base = m_base;
    TResultadoBackup r;
    // The worker writes r and refers to progresso, both locals of this method. That holds only
    // because the method waits for the thread before it reads r or returns.
    QThread* trabalho = QThread::create([&r, base, escolhida, &progresso] {
        r = BackupDiretorios(base, escolhida, [&progresso](const QString& pasta) {
            // Widgets may be touched only from the GUI thread, so the new label is posted to it.
            // The folder name is captured by value because the call runs later.
            QMetaObject::invokeMethod(&progresso, [&progresso, pasta] { progresso.setLabelText(pasta); }, Qt::QueuedConnection);
        });
    });
    // The local loop keeps the progress window painted and the queued labels arriving while this
    // method waits. The connection is made before start(), so even a very short backup ends the
    // loop: the signal comes from the worker and is queued until exec() handles it.
    QEventLoop espera;
    connect(trabalho, &QThread::finished, &espera, &QEventLoop::quit);
    progresso.show();
    trabalho->start();
    espera.exec();
    // finished is emitted shortly before the thread has really ended, and deleting a QThread that
    // still runs aborts the program.
    trabalho->wait();
    delete trabalho;
    // Labels still queued are dropped; no new ones can come, as the worker has ended.
    QCoreApplication::removePostedEvents(&progresso);
    progresso.close();
    if (!r.Erro.isEmpty()) {
        My_Message(r.Erro);
        return;
    }
    // Failures do not stop the report: with two of them the message carries the number 2 and then
    // both names, one per line.
    if (r.Falhas.isEmpty())
        My_Message(tr_("Transferência concluída"));
    else
        My_Message(tr_("Arquivos que não puderam ser transferidos:") + QLatin1Char(' ') + QString::number(r.Falhas.size()) + CR
                   + r.Falhas.join(CR));
}

} // namespace koru
