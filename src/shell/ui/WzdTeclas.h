#pragma once
// The hot-key editor "Editor de Teclas": a three-page wizard over the key rows (TeclasAtalho).
// Created once at start-up, it applies the key file to the main window's actions; "&Finalizar"
// applies the rows, writes the file and closes; "Cancelar" closes without either.
#include "shell/Teclas.h"

#include <QDialog>
#include <QList>

class QAction;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace koru {

class TfrmWzdTeclas : public QDialog {
    Q_OBJECT
public:
    // acoes is the main window's action list in its order; arquivo the key file
    // ("Teclas.cfg" in the settings folder). The rows the file holds are applied at once.
    TfrmWzdTeclas(const QList<QAction*>& acoes, const QString& arquivo, QWidget* parent = nullptr);

    // Sets every text again in the interface language.
    void traduz();
    // The note that the system-wide key cannot work here (a Wayland session).
    void setAvisoTeclaGlobal(bool mostra);

    const TeclasAtalho& teclas() const { return m_teclas; }
    // The wizard back on its first page (after each showing).
    void primeiraPagina();
    // A key chosen in row linha's drop-down (the editor's key swap).
    void escolheTecla(int linha, const QString& tecla);
    // "&Ajuda": how the editor is used, in a notice.
    void mostraAjuda();
    void jvwzdTeclasFinishButtonClick();

    QStackedWidget* jvwzdTeclas = nullptr;
    QTableWidget* vlstedtTeclas = nullptr;
    QPushButton* BtnVoltar = nullptr;
    QPushButton* BtnSeguinte = nullptr;
    QPushButton* BtnFinalizar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnAjuda = nullptr;
    QLabel* AvisoTeclaGlobal = nullptr;

private:
    void aplica(const QList<std::pair<int, QString>>& atalhos);
    void preencheLista();
    void mostraPagina(int pagina);

    QList<QAction*> m_acoes;
    QString m_arquivo;
    TeclasAtalho m_teclas;
    QLabel* m_titulos[3] = {};
    QLabel* m_subtitulos[3] = {};
    QLabel* m_figura = nullptr;
};

} // namespace koru
