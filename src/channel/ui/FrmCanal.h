#pragma once
// The channel window of one measuring point: a child window of the main window's window area
// holding one tab per signal frame. It is the frames' channel (ICanal, with its sensor values
// as plain fields) and the main window's view of it (IJanelaCanal). It closes only when its
// configuration is saved, and then leaves the main window's channel-window array at once.
#include "channel/IJanelaCanal.h"
#include "frame/ICanal.h"

#include <QMdiSubWindow>

#include <functional>

class QLabel;
class QLineEdit;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace koru {

class IArquivos;
class IPrincipal;
class TFrameSinalWidget;

class TFrmCanal : public QMdiSubWindow, public TCanalDados, public IJanelaCanal {
    Q_OBJECT
public:
    TFrmCanal(IPrincipalCanal& principalCanal, IPrincipal& principal, IArquivos* arquivos = nullptr, QWidget* parent = nullptr);
    ~TFrmCanal() override;

    // ---- Controls -----------------------------------------------------------------------
    QToolButton* BtnNrCanalBotao = nullptr;   // shows the collector input
    QLineEdit* EditNomeCanalEdit = nullptr;   // the point name
    QTabWidget* PageControlCanal = nullptr;   // one tab per signal frame
    QLabel* StatusPaneStatus = nullptr;
    QLabel* StatusPaneOver = nullptr;

    // Tabs close without questions (while the window closes or an import replaces them), and
    // a tab's close asks first.
    bool FecharTodosTabs = false;
    bool ConfirmaFechaAba = false;

    // The frame of tab j, or null.
    TFrameSinalWidget* Frame(int j) const;

    // ---- IJanelaCanal ---------------------------------------------------------------------
    int MyIndex() const override { return m_myIndex; }
    void SetMyIndex(int indice) override;
    int NrCanal() const override { return nrCanal; }
    QString NomeCanal() const override { return EditNomeCanal(); }
    int NumeroAbas() const override;
    TAbaCanal Aba(int j) const override;
    void SetCaptionAba(int j, int imagem, const QString& caption) override;
    // A tab sheet with a new signal frame of this window, made the active page.
    int NovaAba() override;
    void Posiciona(int left, int top) override;

    // ---- ICanal (the rest are the plain fields of TCanalDados) ---------------------------
    QString EditNomeCanal() const override;
    void SetEditNomeCanal(const QString& nome) override;
    void SetStatusPaneStatus(const QString& texto) override;

    // Gives splitter S ('E' left, 'D' right, 'C' centre) of every frame the position pos
    // (pixels), or pos percent of the splitter with SetPosSplitterPorCento.
    void SetPosSplitter(QChar S, int pos);
    void SetPosSplitterPorCento(QChar S, int porCento);
    // Translates the window and its frames into the interface language.
    void Traduz();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void aplicaPosicao(QChar S, const std::function<void(QSplitter*)>& f);

    IPrincipalCanal& m_principalCanal;
    IPrincipal& m_principal;
    IArquivos* m_arquivos;
    int m_myIndex = 0;
};

} // namespace koru
