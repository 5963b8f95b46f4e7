#pragma once
// "Word": the word-processor report, one measuring point at a time. "Abrir Modelo Word" takes a
// ".docx" template and makes its copy; each "Enviar dados" adds the active point (its table,
// the pictures checked under "Incluir", its status with the diagnosis and recommendation typed
// below the two lists, a page break) and writes the copy again; "Finalizar Relatório" opens the
// copy in the desktop's word processor. The lists are "Diagnostico.txt" and "Recomenda.txt"
// beside the settings file.
#include "files/RelatorioWord.h"
#include "platform/PastaTrabalho.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace koru {

class IPrincipalWord;

class TFrmWord : public QWidget {
    Q_OBJECT
public:
    explicit TFrmWord(IPrincipalWord& principal, QWidget* parent = nullptr);
    ~TFrmWord() override;

    // The point labels: the machine (the open configuration's folder name, as the main
    // window's caption shows it), the channel's name and the tab's set-up name.
    void MostraPonto(const QString& maquina, const QString& ponto, const QString& medida);

    // The two lists read from and written to the folder of the settings file. A list whose
    // file could not be read keeps its designed contents and its file is never written over.
    void CarregaListas(const QString& pasta);
    // False (with the messages in erro) when a list could not be written.
    bool GravaListas(const QString& pasta, QString* erro = nullptr);

    void BtnRelatorioClick();
    void BtnEnviaRelatorioClick();
    void BtnFimRelWordClick();
    void Traduz();

    // The template and photo dialogs (tests; empty: cancelled), the opener of the finished
    // document and the clock that stamps its name.
    std::function<QString(const QString& pasta)> dialogoModelo, dialogoFoto;
    AbridorDocumento abridor = abridorDesktop();
    std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };

    // The report being written (its copy's path stays after it is finished).
    const RelatorioWord& Relatorio() const { return *m_relatorio; }

    enum Opcao { FotoMaquina, Espectro, SinalTempo, CurvaTendencia };

    QLabel *LabelConfig = nullptr, *LabelTituloRelatorio = nullptr, *LabelNorma = nullptr;
    QPushButton *BtnRelatorio = nullptr, *BtnEnviaRelatorio = nullptr, *BtnFimRelWord = nullptr;
    QGroupBox* GrupoIncluir = nullptr;
    std::array<QCheckBox*, 4> Incluir{};
    QTableWidget *GridWordDiag = nullptr, *GridWordRecomenda = nullptr;
    QLineEdit *EditDiagnostico = nullptr, *EditRecomenda = nullptr;

protected:
    // The close box hides the window; the main window's "Word" button comes up.
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* montaLista(QTableWidget*& grade, QLineEdit*& edit, const char* grupo);
    void carregaLista(QTableWidget* grade, const QString& arquivo);
    void habilita(bool aberto);

    IPrincipalWord& m_p;
    std::unique_ptr<RelatorioWord> m_relatorio;
    QStringList m_ilegiveis;  // list files that could not be read
};

} // namespace koru
