#pragma once
// One set of alarm settings written into many configuration documents at once: the levels and
// active flag of one overall band (RMS, peak or crest factor), the averages and optionally the
// filter of every tab of one measurement kind, and the once-per-revolution flag of every
// channel. The documents are changed on disk; none is opened in the main window.
#include <QString>
#include <QStringList>

#include <functional>

namespace koru {

struct TAlarmeGlobal {
    int Norma = 1;          // "Norma": 0 "Acel.", 1 "Vel.", 2 "Enve."
    int Banda = 0;          // "Alarme": 0 "RMS", 1 "Pico Max.", 2 "F. Crista"
    QString Nivel1, Nivel2; // the texts of "Alarme 1" and "Alarme 2"
    bool Ativa = true;
    bool NaoAlterar = true; // keep a band whose level 1 is set already
    bool AjustaFiltro = false;
    QString Filtro = QStringLiteral("5");
    QString Medias = QStringLiteral("3");
    bool K0 = false;        // "Sensor Rotação"
};

// "Ajuste os níveis de Alarme" when the band is to be active and level 2 is below level 1;
// empty when the settings may be written. To compare them the levels must be numbers (an empty
// field counts as 0): "Digite um número em" and the field's caption when one is not, with
// `campo` set to 1 or 2 for "Alarme 1" or "Alarme 2".
QString ValidaAlarmeGlobal(const TAlarmeGlobal& p, int* campo = nullptr);

// The tab "Norma" (0 envelope, 1 acceleration, 2 velocity, 3 other sensor) that the kind chosen
// selects; a tab of kind 3 passes whatever is chosen.
bool AbaPassaNorma(int normaEscolhida, int normaAba);

struct TAcompanhamentoAlarme {
    std::function<void(const QString& arquivo)> Arquivo;  // the document being changed (full path)
    std::function<void(int lidos)> Conta;                 // tabs counted so far
    // A document that could not be read or saved: its path relative to the base, a carriage
    // return and "Arquivo Corrompido". The walk goes on.
    std::function<void(const QString& aviso)> Corrompido;
    std::function<bool()> Continua;                       // asked before each entry
};

struct TResultadoAlarmeGlobal {
    int Lidos = 0;           // tabs of the chosen kind met ("Arquivos Lidos")
    int Alterados = 0;       // documents saved
    QStringList Corrompidos; // relative paths left as they were
    QStringList Deixados;    // relative paths of the documents left out (open in the main window)
    bool Interrompido = false;
};

// Changes one document; false (document untouched, erro set) when it cannot be read, a channel
// is no object or the save fails. `lidos` counts the tabs of the chosen kind.
bool AplicaAlarmeGlobal(const QString& arquivo, const TAlarmeGlobal& p, int* lidos, QString* erro = nullptr);

// Every ".CFG9" below each item (a folder is walked whatever its name, sorted, links never
// followed; a ".CFG9" item is changed; anything else is left), except `deixar` (the document
// open in the main window, which would write its old values back).
TResultadoAlarmeGlobal AplicaAlarmeGlobalItens(const QString& base, const QStringList& itens, const TAlarmeGlobal& p,
                                               const QString& deixar = {}, const TAcompanhamentoAlarme& a = {});

// The text of the count pane: "Arquivos Lidos" and "= " with the count.
QString TextoArquivosLidos(int n);

} // namespace koru
