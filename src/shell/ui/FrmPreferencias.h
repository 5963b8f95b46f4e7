#pragma once
// The preferences window: every preference of the program on eight pages, a thin window over
// the preferences model. Each control shows its value of the model and changes it at once, so
// that the main window's display appliers follow while the user edits (the preview splitters of
// "Janelas" move the panes of every open frame). Created once, hidden; closing it checks the
// folders, writes the settings and hides it.
#include <QGroupBox>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace koru {

class ModeloPreferencias;
class PainelUsuarios;

// A radio group: a titled box of items, one checked at most.
class TGrupoRadios : public QGroupBox {
    Q_OBJECT
public:
    TGrupoRadios(const char* titulo, std::initializer_list<const char*> itens, int colunas, QWidget* pai);
    QRadioButton* item(int i) const;
    int ItemIndex() const;            // -1 when none is checked
    void SetItemIndex(int i);         // without running the change
    QButtonGroup* grupo() const { return m_grupo; }

private:
    QButtonGroup* m_grupo;
};

// A colour field: a button showing the colour, which opens the colour dialog.
class TColorEdit : public QPushButton {
    Q_OBJECT
public:
    explicit TColorEdit(QWidget* pai);
    void SetCor(qint32 cor);          // a colour as the settings hold it
    qint32 Cor() const { return m_cor; }

private:
    qint32 m_cor = 0;
};

// What the window asks of the program around it.
struct TAcoesPreferencias {
    // Writes the settings file; false when it could not (said to the user).
    std::function<bool()> SalvaPreferencias;
    // Every chart shows the background picture again (its file was written anew).
    std::function<void()> MostraFiguraFundo;
    // The folder the picture dialog starts in (the folder selected in the data-folder tree).
    std::function<QString()> PastaInicialFigura;
    // "Cria Arquivo de Comando Externo": a command file for a configuration the user chooses;
    // true when written. Without it the button is disabled.
    std::function<bool()> CriaArqCommand;
};

class TFrmPreferencias : public QWidget {
    Q_OBJECT
public:
    // pastaConfiguracoes: the settings folder, where the chart picture is copied.
    TFrmPreferencias(ModeloPreferencias& prefs, const QString& pastaConfiguracoes, QWidget* dono = nullptr);
    ~TFrmPreferencias() override;

    TAcoesPreferencias Acoes;

    // The chart picture copied from the chosen one.
    static constexpr const char* NomeFigura = "FiguraGrafico.bmp";

    QTabWidget* PageControlPreferencias;
    QWidget *TabSheetDiretorios, *TabSheetJanelas, *TabSheetEspectros, *TabSheetGraficos, *TabSheetInspec,
        *TabSheetDiversos, *TabCPB, *TabComandoExt;

    // "Diretórios"
    QLineEdit *DirectoryEditBase, *DirectoryEditDashBoard, *DirectoryEditRotas, *DirectoryEditBal, *DirectoryBackup;
    QPushButton* BtnClearDirBackup;
    // "Janelas": the model of a frame's panes and its orientation choices.
    QSplitter *SplitterOpCentral, *SplitterOpEsquerdo, *SplitterOpDireito;
    QRadioButton *RadioButtonJanOpEsqV, *RadioButtonJanOpEsqH, *RadioButtonJanOpCentV, *RadioButtonJanOpCentH,
        *RadioButtonJanOpDirV, *RadioButtonJanOpDirH;
    TGrupoRadios* rdgrpOrganizarNovaJanela;
    QSpinBox* SpinnerEspessSplit;
    // "Espectros"
    QSpinBox* SpinEditInclinaTexto;
    QRadioButton *RadioButtonEspLin, *RadioButtonEspLog, *RadioButtonHz, *RadioButtonCPM;
    TGrupoRadios *RadioGroupFiltroIntegral, *RdGroupFreqVelIni;
    QLineEdit* NumFreqIntegralPreferencial;
    QComboBox* CmbBoxPrefLinhas;
    QSpinBox* SpinEditFreqPrinc;
    QCheckBox* chk_Harm_Rot;
    // "Gráficos"
    TColorEdit *ColorEditFundoGrafico, *ColorEditlinha, *ColorEditFundoTexto, *ColorEditCursor1, *ColorEditCursor2,
        *ColorEditCursor3;
    QSpinBox *SpinnerEditLinha, *SpinnerFonteSize, *SpinnerCursor;
    QCheckBox *Chk_Grade, *Chk_MostraFigura;
    QRadioButton *RadioButtonFiguraCanto, *RadioButtonFiguraNoFundo;
    TGrupoRadios* RdGroupTamanhoFigura;
    QLabel* ImageBuscaFigura;
    QPushButton* BitBtnBuscaImagem;
    // "Inspeção Sensitiva": the users panel goes on top (PoePainelUsuarios).
    TGrupoRadios* RdGroupPosicaoMenu;
    QSpinBox* SpinnerFontInspec;
    // "Diversos"
    QCheckBox* chckbxUpdate;
    TGrupoRadios* RadioGroupIconesLaterias;
    QSpinBox* SpinEditAlarPadrao;
    QLabel* LabelFonte;
    QCheckBox *CheckBoxAcelPadrao, *CheckBoxICPPadrao;
    QLineEdit *NumIOSensiPadrao, *EditUnidadePadrao;
    QSpinBox* SpinEditRearme;
    QCheckBox *ChkBoxManterAba, *ChkBoxJanelaFrente;
    QSpinBox* SpinEditDecimais;
    QCheckBox* ChkEscondePastas;
    // "A.B.A."
    QSpinBox *SpinEditAlaCPB, *RzSpinEdit2;
    QLineEdit* NumIOFreqIniCPB;
    // "Comando Externo"
    QCheckBox* ChkBoxHabilitaComandoExt;
    QPushButton* BtnCriaArqComando;

    // The users and login panel of "Inspeção Sensitiva".
    void PoePainelUsuarios(PainelUsuarios* painel);
    // Every text again in the interface language.
    void traduz();

    // The handlers (the dialogs' answers given), also for tests.
    // Closing: refused, with the warning, while the base folder is empty or missing or a
    // dashboard or backup folder is given that does not exist; else the settings are written
    // and the window hidden. True when it may close.
    bool WMClose();
    // A folder chosen for one of the folder fields.
    void DefinePasta(QLineEdit* campo, const QString& pasta);
    void BtnClearDirBackupClick();
    // A picture chosen with "Busca": copied, at the chosen size, to the settings folder.
    void FiguraEscolhida(const QString& arquivo);
    void AjustaFiguraFundo();
    void DefineCor(TColorEdit* campo, const QColor& cor);
    void DefineFonte(const QFont& fonte);

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Vinculos;
    QWidget* paginaDiretorios();
    QWidget* paginaJanelas();
    QWidget* paginaEspectros();
    QWidget* paginaGraficos();
    QWidget* paginaInspecao();
    QWidget* paginaDiversos();
    QWidget* paginaCPB();
    QWidget* paginaComandoExt();
    void atualiza();
    void ajustaTamanho();
    void splittersDoModelo();
    void mostraFigura();
    void escolhePasta(QLineEdit* campo);
    void BitBtnBuscaImagemClick();
    void LabelFonteDblClick();

    ModeloPreferencias& m_prefs;
    QString m_pastaConfiguracoes;
    std::unique_ptr<Vinculos> m_v;
    PainelUsuarios* m_painelUsuarios = nullptr;
    QWidget* m_caixaUsuarios = nullptr;
    QString m_figuraMostrada;         // the picture file the preview shows
    bool m_centralizada = false;
};

} // namespace koru
