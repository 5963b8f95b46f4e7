#pragma once
// "Relatório de Rota": the route log as a grid of collapsible groups, one per point (its row,
// then its readings, newest first, with the bands that were in alarm). It shows the log of the
// route open in the runner, following every reading saved into it, or a log file viewed on its
// own; "Abre essa Rota" opens the route of the log viewed, and a double click shows the point's
// machine folder in the files window. Created once and hidden; a close only hides it.
#include "routes/LogRota.h"

#include <QWidget>

#include <functional>

class QAbstractItemModel;
class QLabel;
class QModelIndex;
class QPushButton;
class QTreeView;

namespace koru {

class TRotaAberta;
class ModeloLogRota;

// What the log window asks of the main window.
class IHostLogRota {
public:
    virtual ~IHostLogRota() = default;
    virtual QString DiretorioBase() const = 0;
    // Closes the open route as the runner's "Fechar Rota" does; false when it stays open.
    virtual bool FechaRota() = 0;
    // Opens a route document in the runner.
    virtual void AbreRota(const QString& rota) = 0;
    // Shows the files window ("Relatórios") on a machine folder.
    virtual void MostraArquivos(const QString& pasta) = 0;
};

class TFrmLogRota : public QWidget {
    Q_OBJECT
public:
    explicit TFrmLogRota(QWidget* parent = nullptr);
    ~TFrmLogRota() override;

    void setHost(IHostLogRota* host) { m_host = host; }
    // The route open in the runner: its log is shown from the moment it opens until it closes,
    // and follows every reading logged. Null: no runner.
    void setRota(TRotaAberta* rota);

    // Injected for tests: the open dialog (empty: cancelled).
    std::function<QString(const QString& pasta)> dialogoAbrirLog;

    const TLogRota& Log() const { return m_log; }
    QAbstractItemModel* Modelo() const;
    // The file pane: the route's or the viewed log's file name.
    QString NomeMostrado() const;
    // The log file last viewed on its own (for "Abre essa Rota").
    const QString& LogVisto() const { return m_logVisto; }

    // ---- The handlers, also for tests ------------------------------------------------------
    // "Abre Relatório de Rota": with a route open, asks to close it first; then a log file.
    bool BtnAbreRelatorioClick();
    // Shows a log file; false, said to the user, when it cannot be read (the grid stays).
    bool AbreLog(const QString& nome);
    // "Abre essa Rota": the route of the log viewed, opened in the runner.
    bool BtnAbreRotaClick();
    // A double click on a row of the log (its row number): the point's machine folder.
    bool DuploClique(int linha);
    // The view's index of a log row (invalid for none).
    QModelIndex IndiceDaLinha(int linha) const;
    void Traduz();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void mostraRota();
    void mostra(const TLogRota& log, const QString& nome);
    void ajustaColunas();

    IHostLogRota* m_host = nullptr;
    TRotaAberta* m_rota = nullptr;
    TLogRota m_log;
    QString m_logVisto;
    ModeloLogRota* m_modelo;

public:
    QTreeView* StringGridLogRota;
    QLabel* StatusPaneArquivo;
    QPushButton *BtnAbreRelatorio, *BtnAbreRota, *BtnExpandir, *BtnContrair;
};

} // namespace koru
