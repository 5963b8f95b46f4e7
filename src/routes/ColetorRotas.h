#pragma once
// The "Coletor" page of the route transfer window without its widgets: a ZR31x collector gets a
// route's files ("Exportar Estrutura") over USB HID, line by line, or copied onto its drive when
// a ZR312/ZR313 volume is found; it gives back its route list, the readings of one route or of
// all, its balancing jobs and log; "SERIE.TXT" sets its clock.
//
// Over HID a transfer begins with one command through the link and ends in the link's reply
// dispatcher, which calls back here (TransferenciaHost). Routes of an all-routes import are asked
// one after the other: each "GET_FILES" after the previous route's data arrived and were
// converted, from the event loop. A transfer that hears nothing from the collector for
// `silencioMs` ends with "Sem Resposta!" and the buttons enabled.
//
// The window shows the public state and redraws at `mudou`.
#include "device/LinkHost.h"
#include "platform/PastaTrabalho.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QTemporaryDir;

namespace koru {

class IBalanceColetor;
class LinkColetor;

// The inspection users as the collector's inspector list needs them. The main window's user
// table implements it; PINs are kept there only as salted keys, so each is typed again.
class IUsuariosColetor {
public:
    virtual ~IUsuariosColetor() = default;
    // An administrator is logged in.
    virtual bool Administrador() const = 0;
    // Every user, in row order.
    virtual QStringList Nomes() const = 0;
    // pin is the PIN of user row linha.
    virtual bool Confere(int linha, const QString& pin) const = 0;
};

// A mounted volume: its root folder and label.
struct VolumeColetor {
    QString raiz;
    QString rotulo;
};
// The mounted volumes of the system (RaizesVolumes, NomeVolume).
QList<VolumeColetor> VolumesDoSistema();

// The route number of a route list entry: its characters before the first "-", blanks dropped.
QString NumeroDaRota(const QString& entrada);
// The route name of an entry: the text after its first "-".
QString NomeDaRota(const QString& entrada);

class ColetorRotas : public QObject, public TransferenciaHost {
    Q_OBJECT
public:
    explicit ColetorRotas(LinkColetor& link, QObject* parent = nullptr);
    ~ColetorRotas() override;

    // ---- Settings ------------------------------------------------------------------------
    QString base;                          // the data folder
    std::function<QList<VolumeColetor>()> volumes = VolumesDoSistema;
    int esperaDriveMs = 5000;              // TimerDrive
    int silencioMs = 10000;
    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };
    QString pastaBalanceamento;            // calibration files (DirectoryEditBal)
    QString pastaDadosBal;                 // result files (DirDadosBal)
    // The balancing window that computes the jobs, asked for at each conversion (none, or no
    // window: computed without one).
    std::function<IBalanceColetor*()> balance;
    // Converts the balancing jobs in the temporary folder (default: Files_To_Bal of
    // BalanceColetor.h with the folders above).
    std::function<void(const QString& pastaTemp)> converteBalanceamento;
    // Rewrites the dashboard status of a configuration after its point was converted.
    std::function<void(const QString& config)> geraStatus;
    // The link menu's check changed: an export unchecks the serial USB link.
    std::function<void()> conexaoMudou;
    // Converts the route readings in the temporary folder (default: ConversaoColetor).
    std::function<QStringList(const QString& pastaTemp)> converteLeituras;
    // Opens the answers workbook (default: the desktop's application).
    AbridorDocumento abridor = abridorDesktop();
    // The inspection users (none: the inspector list is refused).
    IUsuariosColetor* usuarios = nullptr;
    // The private save of the PIN file (default: salvaAtomicoPrivado). False: the volume
    // refused the mode, and a plain atomic save follows.
    std::function<bool(const QString& caminho, const QByteArray& bytes)> salvaSenhas;

    // ---- What the page shows ------------------------------------------------------------------
    QString arquivoExporta;                // FileNameEditRotaExporta311
    QStringList rotas;                     // CmbListaRotas
    int rotaSelecionada = -1;
    bool todasRotas = false;               // chk_Todas_Rotas
    bool botoesHabilitados = false;        // import, balancing, inspection and log buttons
    bool animacao = false;                 // AnimateImportaExporta
    QString pastaColetor;                  // dirEdit_ZR31X: the collector drive's root, or empty
    bool Found_ZR31x = false;
    int rotaLivre = 0;                     // the number the next route gets on a drive
    QStringList memoLog;                   // MemoLog
    bool memoVisivel = false;
    QString textoExpRota;                  // StatusPaneExpRotaStatus
    QString statusContaSub;                // StatusPaneImpRotaContaSub
    QString statusDirTexto;                // StatusPaneDir
    int partes = 0, totalDePartes = 0;     // ProgressStatusImportRota

    // ---- Operations of the page ---------------------------------------------------------------
    void BtnExportaRota311Click();
    void AcertaRelogioColetor(const QString& arquivo);
    void BtnImportaRota31xClick();
    void btn_Dados_BalanceClick();
    void btn_Get_LogClick();
    // The inspection answers of the collector drive as a workbook, opened for the user.
    void btn_Dados_InspClick();
    void Lista_Rota();
    // "Exporta Lista Inspetores" is for a logged-in administrator (a warning otherwise).
    bool podeExportarInspetores();
    // Writes "Inspec.txt" and "Senhas.txt" into the collector folder from the PINs typed for
    // the user rows (empty: the row is left out). A typed PIN that is not its user's is refused
    // by name and nothing is written. "Arquivo Criado" or "Erro ao salvar arquivo".
    bool btn_exporta_inspetorClick(const QStringList& pins);
    // A change of the collector folder edit: the search and listing again.
    void dirEditMudou(const QString& pasta);
    // The folder of received files (the link's `DiretorioTemp`).
    QString pastaTemp() const;
    // A transfer is waiting for the collector.
    bool emTransferencia() const { return m_transferencia; }

    // ---- TransferenciaHost --------------------------------------------------------------------
    void mostra() override { emit pedeMostrar(); }
    void selecionaPagina(PaginaTransferencia p) override { emit pedePagina(p); }
    bool Lista_Rotas_ZR31x() override;
    void habilitaBotao(BotaoTransferencia, bool) override;
    void paraAnimacao() override;
    void maisUmaParte() override;
    void totalPartes(int total) override;
    void partesCompletasZero() override;
    void statusDir(const QString& s) override;
    void statusExpRota(const QString& s) override;
    void limpaRotas() override;
    void adicionaRota(const QString& s) override;
    void selecionaPrimeiraRota() override;
    void mostraLog(const QStringList& linhas) override;
    void Set_Btn_State(bool st) override;
    void Files_To_HST() override;
    void Files_To_Bal() override;
    void linhaRecebida() override;

signals:
    void mudou();
    void pedeMostrar();
    void pedePagina(PaginaTransferencia);

private:
    void exportaRota(const QString& arquivo);
    bool enviaComRetentativas(const QString& comando, int envios);
    void fimExportacao(bool semDrive);
    void enviaProximaImportacao();
    void inicioTransferencia();
    void fimTransferencia();
    void semResposta();
    void esvaziaTemp();
    void copiaParaTemp(const QString& pasta);
    // False when a file of the route, or its entry, could not be written to the drive.
    bool copiaParaDrive(const QString& nomeRota);
    // The copies that failed, one a line in the memo and together in a warning.
    void falhasDeCopia(const QStringList& falhas);
    void listaDrive();
    QString arquivoNoColetor(const QString& relativo) const;

    LinkColetor& m_link;
    mutable std::unique_ptr<QTemporaryDir> m_tempPropria;
    QStringList m_filaImporta;
    bool m_transferencia = false;
    QTimer m_silencio;
};

} // namespace koru
