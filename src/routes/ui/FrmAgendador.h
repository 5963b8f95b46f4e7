#pragma once
// "Agenda de Medidas": the agenda grid, the status rows of the runs and the e-mail settings,
// over the headless agenda, run and e-mail classes. Created once and hidden; a close only hides
// it. While "Inicia" is down a precise one-second timer ticks the agenda and a pump runs the
// head of the queue from the main event loop (never nested inside another run).
#include "routes/Agenda.h"
#include "routes/ExecucaoAgenda.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QCheckBox;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolButton;
class QAction;

namespace koru {

class TfrmAgendador : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAgendador(QWidget* parent = nullptr);
    ~TfrmAgendador() override;

    void setBase(const QString& base);
    // The settings folder, where the password key lives.
    void setPastaConfiguracoes(const QString& pasta) { m_pastaConfig = pasta; }
    // The main window as the run reaches it; without one the queue waits.
    void setHost(IHostAgenda* host);

    // Injected for tests: the clock, the e-mail certificate file, the file dialogs (empty: cancelled).
    std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };
    QString certificadosEmail;
    std::function<QString(const QString& pasta)> dialogoAbrirAgenda, dialogoSalvarAgenda, dialogoDocumento;

    Agenda& agenda() { return m_agenda; }
    ExecucaoAgenda& execucao() { return *m_exec; }
    QString NomedaTabela;
    bool SalvouMudancas() const { return m_salvou; }

    bool Abre_Agenda();
    bool Salva(const QString& caminho);
    // Down: the scheduler runs.
    bool Rodando() const;
    void setRodando(bool rodando);
    // The finding list of the signal frames while running.
    QStringList* LStatus();
    // Asks about unsaved changes (the program closes).
    void FormClose();
    void Traduz();
    void setFonte(const QString& nome, int tamanho);
    // One tick of the one-second timer.
    void tick();

signals:
    // After every start and pause (the settings keep "Ativo" and "Arquivo").
    void rodandoMudou(bool rodando);
    // The grids' font changed (chosen, or read with an agenda); the settings keep it.
    void fonteMudou(const QString& nome, int tamanho);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void montaTabela();
    void montaStatus();
    void montaEmail();
    void mostraLinha(int i);
    void mostraTudo();
    void mostraRestantes();
    void mostraStatus();
    void mudou();
    void editou(int linha, int coluna);
    void bomba();
    void escolheDocumento(int linha);
    // "Salvar": the rows checked, then the save dialog. Before a start (paraNoAviso) a row
    // without its speed channel ends it there, so that the agenda is put right first.
    void salvarClick(bool paraNoAviso = false);
    void abrirClick();
    void playClick(bool down);
    void emailClick(bool on);
    void emailTeste();
    void leCamposEmail();
    void mostraCamposEmail();

    Agenda m_agenda;
    std::unique_ptr<ExecucaoAgenda> m_exec;
    IHostAgenda* m_host = nullptr;
    QString m_pastaConfig;
    bool m_salvou = true;
    bool m_preenchendo = false;
    bool m_executando = false;
    QTimer* m_timer;
    QTimer* m_bomba;

    QTabWidget* m_paginas;
    QTableWidget* GridAgenda;
    QTableWidget* StringGridStatus;
    QAction *tlbtnAdicionar, *tlbtnRemover, *tlbtnSalvar, *tlbtnAbrir, *BtnLimpaStatus, *BtnCopiaStatus, *BtnLerAgora;
    QToolButton *BtnPlay, *BtnHelpAgenda;
    QWidget* PanelHelp;
    QCheckBox *CheckBoxEnviaremail, *CheckBoxSalvarSenha, *chckbxAutenticacao;
    QLineEdit *lbledtUsuario, *lbledtSenha, *lbledtDestinatario, *lbledtPorta, *lbledtSMTPHost;
    QPushButton* BtnEnviaEmailTeste;
    QLabel *StatusEmail, *StPanelInf;
};

} // namespace koru
