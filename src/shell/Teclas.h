#pragma once
// Hot keys: the shortcuts of the fifteen most used actions of the main window, which the user
// reassigns in the key editor, kept in "Teclas.cfg" in the settings folder.
//
// "Teclas.cfg" is Windows-1252 text with CRLF line ends, one line per row in row order, each
// the function name as shown, "=" and the key text ("Ajuda=F1"). Only the order of the lines and
// the key texts matter when it is read. Row n (from 1) sets the shortcut of action n - 1 of the
// main window's action list, whatever its function name says.
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace koru {

// An action of the main window: its name, its caption (a Portuguese source text) and the
// shortcut it has before any key file is applied, in portable form ("F7", "Alt+R",
// "Shift+Ctrl+F12"; empty for none).
struct AcaoPrincipal {
    const char* nome;
    const char* legenda;
    const char* atalho;
};
// The main window's action list, in its order.
const std::vector<AcaoPrincipal>& AcoesPrincipais();

// The key texts the editor offers to every row, in this order: "F1" ... "F6", "Alt + R",
// "Alt + E", "F7" ... "F12", "Alt + F".
const QStringList& TeclasDisponiveis();
// A key text as a portable shortcut ("Alt + R" gives "Alt+R"); empty for any other text.
QString atalhoDaTecla(const QString& tecla);

class TeclasAtalho {
public:
    static constexpr int NumeroFuncoes = 15;
    struct Linha {
        QString funcao;
        QString tecla;
    };

    // The rows of the editor as created: the function names in the interface language with
    // their default keys.
    TeclasAtalho();

    // Reads the key file: each line replaces its row (rows the file lacks keep their defaults;
    // lines after the fifteenth are kept as rows of their own but bind no action). False when
    // the file exists and cannot be read (the rows stay as they were). Returns in lidas the
    // number of lines read.
    bool carrega(const QString& arquivo, int* lidas = nullptr, QString* error = nullptr);
    // Writes every row to the key file (atomically).
    bool salva(const QString& arquivo, QString* error = nullptr) const;

    const QList<Linha>& linhas() const { return m_linhas; }
    // The function names in the interface language again (after a language switch).
    void traduz();

    // The editor's key swap: row linha takes tecla, and the first other row that held tecla
    // takes the key row linha had, so two rows never keep one key.
    void trocaTecla(int linha, const QString& tecla);

    // The shortcut that each of the first n rows gives its action (n at most NumeroFuncoes):
    // pairs of action index and portable shortcut.
    QList<std::pair<int, QString>> atalhos(int n = NumeroFuncoes) const;

    // The function names and default keys of the fifteen rows, in the interface language.
    static QStringList nomesFuncoes();
    static QStringList teclasPadrao();

private:
    QList<Linha> m_linhas;
};

} // namespace koru
