#pragma once
// "Rotas e Inspeção": the route runner. It opens a route document into its tree of plants,
// machines and points with a read counter and a progress bar, opens the focused point's
// configuration in the main window, measures, saves and moves on, justifies a machine that
// cannot be read, resets the route for a new run, reorders machines, shows the point photos,
// and docks into the main window in its analysis mode. Created once, hidden; its close box
// hides it. The route itself (document, tree, counters, current point, log) is a TRotaAberta.
#include "frame/IRotas.h"
#include "platform/PastaTrabalho.h"
#include "routes/RotaAberta.h"
#include "routes/ui/PrincipalRotas.h"

#include <QRect>
#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeView;
class QGroupBox;

namespace koru {
class ModeloImagensRota;
class TPaginaInspecao;
struct TPontoRota;
}

namespace koru {

// The main window's actions that the runner's buttons carry.
struct TAcoesRota {
    QAction *AbrirRota = nullptr, *PreviousConfig = nullptr, *NextConfig = nullptr, *AbrirConfigRota = nullptr;
    QAction *NextMaq = nullptr, *PrevMaq = nullptr, *MSN = nullptr, *SalvarTodos = nullptr, *EditarRotas = nullptr;
};

class TfrmRotas : public QWidget, public IRotas {
    Q_OBJECT
public:
    TfrmRotas(IPrincipalRotas& principal, QWidget* parent = nullptr);
    ~TfrmRotas() override;

    // The buttons bound to the main window's actions.
    void setAcoes(const TAcoesRota& acoes);
    void setCamera(ICameraRota* c);
    void setListaRelatorio(IListaRelatorio* l) { m_lista = l ? l : &m_semLista; }
    // The route file dialog; the chosen file, or empty for Cancel (tests answer it).
    std::function<QString(const QString& pasta)> dialogoAbrirRota;

    TRotaAberta& Rota() { return m_rota; }
    const TRotaAberta& Rota() const { return m_rota; }
    // The route chosen last in the open dialog.
    QString NomeRota;

    // ---- Route ---------------------------------------------------------------------------
    // Opens a route document (the command line, the log window and "Abrir Rota" come here);
    // a missing or unreadable one is said to the user and leaves the open route. True when
    // opened.
    bool AbreRota(const QString& S);
    // AbreRota with the window shown in its normal state, in front.
    bool MostraEAbreRota(const QString& S);
    // "Abrir Rota": the window in front, the open dialog, then AbreRota for a ".ROTA8".
    void actAbrirRotaExecute();
    // "Fechar Rota".
    void FechaRota();
    // "Inicia as leituras da Rota novamente": asks, then every point unread.
    void ZeraRota();

    // ---- Walking ---------------------------------------------------------------------------
    QStandardItem* Focado() const;
    void Foca(QStandardItem* item);
    void actNextConfigExecute();
    void actPreviousConfigExecute();
    void ActNextMaqExecute();
    void ActPrevMaqExecute();
    // The focused point opened in the main window (double-click, Enter, "Abrir Config Rota").
    void AbreFocado();
    // "Mede": the focused point measured (opened first when no channel window is open).
    void Mede();
    // "Mede, Salva e Abre Próximo Ponto" and its variant with the default speed.
    void actMSNExecute();
    void MedeSalvaComRPM();
    // The focused machine justified (read, no alarm); the focus goes to the next machine.
    void Justifica();
    // The focused node moved among its siblings and the machines numbered again.
    void Move(bool cima);

    // ---- Photo and inspection ------------------------------------------------------------------
    // "Foto": the camera started when it is off; else its picture becomes the focused point's
    // photo (asked before one is replaced).
    void BtnCameraRotaClick();
    // "Exporta Inspeção": the route's checklists on a new sheet of "<route>.xlsx" beside the
    // route document, which is then opened by abridorPlanilha (tests give their own).
    void btnExportaTodaInspecClick();
    AbridorDocumento abridorPlanilha = abridorDesktop();
    // The inspection grid's font size and the place of its state buttons (preferences).
    void AjustaFonteInspec(int tamanho);
    void AlinhaMenu(int posicao);

    // ---- Report list -----------------------------------------------------------------------
    void AdicionaListaRelatorio();
    void RemoveListaRelatorio();
    void LimpaListaRelatorio();

    // ---- The save of all tabs --------------------------------------------------------------
    // Before it: whether the current point's earlier reading is replaced (asked only while the
    // window is visible and the configuration open is the current point's).
    TSubstituicao PerguntaSubstituir();
    // After it: the current point marked with the reading in document, tree and log (same
    // conditions).
    void AtualizaRota(const TLeituraRota& leitura);

    // ---- Analysis mode -----------------------------------------------------------------------
    void setAnalise(bool analise);
    bool Docada() const;

    // ---- IRotas ------------------------------------------------------------------------------
    bool Visivel() const override;
    bool chkbxAnalise() const override;
    // Minimised with its state remembered, and shown again in it; a docked or hidden runner is
    // left alone.
    void Minimiza() override;
    void Restaura() override;

    // The inspector shown (logged-in user).
    void Set_Usuario_Rota();
    void Traduz();

    // Widgets the tests and the main window reach.
    QTreeView* TreeViewRota;
    QLabel *StatusPaneNomeArq, *StatusPaneArqNome, *StatusPanePathArq, *StatusPaneContaPontoRota, *StatusPaneUsuario;
    QProgressBar* ProgressStatusRota;
    QLabel* ImageRota;
    QLineEdit *LabeledEditRPM, *EditBusca, *EditJustifica;
    QCheckBox* chkbxAnaliseBox;
    QPushButton *glwbtnMeasure, *GBtnMSAPP_RPM, *BitBtnJustificaRota, *btnUp, *btnDown, *BtnCameraRota,
        *btnExportaTodaInspec, *ButtonEditarRota;
    QToolButton *BitBtnFechaRota, *BitBtnZeraRota, *BtnAbrirRota, *btnPrevious, *BtnNext, *btnMSP;
    QToolButton *BtnPrevMaq, *BtnNextMaq, *BtnAbrirConfig, *glwbtnSave;
    QSpinBox* spnedtFonte;
    QMenu* MenuArvore;
    // "Inspeção": the focused machine's checklist, below the tree.
    QTabWidget* PageControlInspec;
    TPaginaInspecao* PaginaInspecao;
    QAction *MenuAdicLista, *MenuRemoveLista, *MenuLimpaLista;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void monta();
    void focoMudou();
    void Set_Status_Rota();
    void mostraFoto(const QStandardItem* item);
    // The inspection page with the checklist of a machine folder (relative, with its trailing
    // separator); hidden for an empty one.
    void mostraInspecao(const QString& pastaMaquina);
    void ajustaFoto();
    void mostraNaFrente();
    void limpaPaineis();
    void habilitaRota(bool aberta);
    // The open step of a point: the configuration opened unless it is open already.
    void abre(QStandardItem* item);
    void erroRota(const QString& erro);
    QString pastaMaquina(const QStandardItem* maquina) const;
    // The route's points in tree order, their files relative to the base.
    std::vector<TPontoRota> pontosRota() const;

    IPrincipalRotas& m_principal;
    TRotaAberta m_rota;
    ModeloImagensRota* m_imagens;
    TCameraAusente m_semCamera;
    TListaRelatorioDados m_semLista;
    ICameraRota* m_camera = &m_semCamera;
    IListaRelatorio* m_lista = &m_semLista;

    QToolBar *m_barra, *m_barraNav;
    QWidget *m_comandos, *m_painelJustifica, *m_painelMover, *m_painelVelocidade;
    QGroupBox* m_grupoFoto;
    QSplitter* m_divisor;
    QSplitter* m_divisorInspec;
    QImage m_foto;
    QAction* m_acaoEditar = nullptr;

    // The state remembered by Minimiza (none: not minimised by it).
    bool m_minimizada = false;
    Qt::WindowStates m_estado = Qt::WindowNoState;
    // The window's place before the analysis mode.
    QRect m_geometria;
    QByteArray m_divisorEstado;
};

} // namespace koru
