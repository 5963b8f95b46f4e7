#pragma once
// The report template wizard ("Relatório"): six pages asking for a company logo, a drawing of the
// part, the names of up to eight additional fields and the balancing values the report offers.
// The answers are kept in "Relatório.ini" (balancing/WizardRelatorio.h); "Finalizar" hands them
// to the designer, which builds the new template. One instance, made at start-up and hidden; a
// language switch translates it again on the page it shows.
#include "balancing/WizardRelatorio.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QSpinBox;
class QStackedWidget;
class QTableWidget;

namespace koru {

class TfrmReportWizard : public QWidget {
    Q_OBJECT
public:
    explicit TfrmReportWizard(QWidget* parent = nullptr);

    // The settings folder holding "Relatório.ini" and the base data folder (pictures inside it
    // are stored relative to it).
    void setPastas(const QString& pastaConfiguracao, const QString& base);
    QString ArquivoIni() const;

    // "Relatório.ini" into the controls, the wizard at its first page.
    void LoadReport();
    // The controls into "Relatório.ini"; false (with the message shown) when it was not written.
    bool SaveReport();
    // The answers as the controls hold them.
    TOpcoesRelatorio Opcoes() const;

    void rdgrpBalanceamentoClick();
    void rdgrpMancalClick();
    void btnLogotipoClick();
    void btnDesenhoPecaClick();
    void spedtCamposChange();
    // Checks the field names (a refused name keeps the wizard open on its page), saves the
    // answers, has the designer build the template and closes; when the template could not be
    // built the user is told before the wizard closes.
    void JvWizardFinishButtonClick();
    void JvWizardCancelButtonClick();
    // After a language switch: every text in the language chosen, the answers kept.
    void Traduz();

    // Builds the template in the designer and shows it; false with a message when it could not.
    std::function<bool(const TOpcoesRelatorio&, QString* erro)> CriaModelo;
    // The picture dialog (the chosen file, empty for Cancel); a test answers it.
    std::function<QString(const QString& atual)> RespondeDialogo;

    bool DoisPlanos = true;
    int QualMancal = 1;

    QStackedWidget* Paginas = nullptr;
    QLabel* TituloPagina = nullptr;
    QLineEdit *edtLogotipo = nullptr, *edtDesenhoPeca = nullptr;
    QPushButton *btnLogotipo = nullptr, *btnDesenhoPeca = nullptr;
    QLabel *imgLogotipo = nullptr, *imgDesenhoPeca = nullptr;
    QSpinBox* spedtCampos = nullptr;
    QTableWidget* gridCampos = nullptr;
    QCheckBox *chckgmm = nullptr, *chckgramas = nullptr, *chckISOG = nullptr, *chckRaio = nullptr,
              *chckRPMTrabalho = nullptr, *chckRPMBalanceamento = nullptr, *chckPesoRotor = nullptr,
              *chckResidualRotor = nullptr, *chckResidualPlano = nullptr;
    QGroupBox *rdgrpBalanceamento = nullptr, *rdgrpMancal = nullptr;
    QRadioButton *rdUmPlano = nullptr, *rdDoisPlanos = nullptr, *rdMancal1 = nullptr, *rdMancal2 = nullptr;
    QPushButton *btnVoltar = nullptr, *btnProximo = nullptr, *btnFinalizar = nullptr, *btnCancelar = nullptr;

    enum Pagina { PgBemVindo, PgLogotipo, PgDesenho, PgCampos, PgDados, PgFinal };

private:
    void montaTela();
    void irPara(int pagina);
    QString escolheFigura(QLineEdit* edit, QLabel* imagem);
    static void mostraFigura(const QString& arq, QLabel* imagem);

    QString m_pastaConfiguracao, m_base;
    std::array<const char*, 6> m_titulos{};
};

} // namespace koru
