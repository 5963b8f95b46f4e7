#pragma once
// The dashboard status documents: one small JSON document per configuration, for an outside
// dashboard, in the dashboard folder at the configuration's place below the base folder
// (Linha1/Bomba.CFG9 gives <dashboard>/Linha1/Bomba.json). For every channel and every set-up
// of the configuration it holds the newest four rows of the set-up's trend with each band's
// value, alarm limits and state, and the worst state of each row, set-up, channel and of the
// whole configuration. Keys and state texts are fixed Portuguese words.
//
//   root    "Nome_da_Configuração" (the configuration's folder below the base folder, "Linha1\"),
//           "Estado_da_Configuração", "Canais"
//   channel "Numero_do_Canal", "Nome_do_Canal", "Estado_do_Canal", "Medidas"
//   set-up  "Norma_da_Medida" ("V 1kHz 8k"), "Estado_da_Medida", "Data" (four rows, newest first)
//   row     "Data" (day number, a JSON number; 0 for a row the trend lacks), "Data_S" (the date
//           in the system's format; empty for 0), "Estado da Data", "Bandas"
//   band    "Nome_da_Banda", "Valor", "Alarme_1", "Alarme_2" (number texts with the user's
//           decimals; the limits 0 for an inactive band), "Estado"
// Bands 0 and 1 are always listed, the others when active.
#include "core/NomeSetup.h"
#include "platform/JsonDoc.h"

#include <QString>

#include <functional>
#include <optional>

namespace koru {

// Alarm states of the dashboard, best to worst.
enum EstadoDashBoard : int { SemAlarmeDefinido = 0, Satisfatorio = 1, Atencao = 2, Inaceitavel = 3 };
// "Sem Alarme Definido", "Satisfatório", "ATENÇÃO", "Inaceitável".
QString TextoEstado(int estado);

// The trend rows each set-up lists, newest first.
inline constexpr size_t LinhasStatus = 4;

// Trend documents already in hand (the frames that just wrote them): for the full name of one,
// its "Bandas" and at least its newest four rows as the file holds them; none to read the file.
using TendenciasRetidas = std::function<std::optional<Json>(const QString& nomeHistorico)>;

class TDashBoard {
public:
    // Both folders with or without a trailing separator; an empty dashboard folder means none.
    TDashBoard(const QString& diretorioBase, const QString& diretorioDashBoard);

    // The status document of a configuration document (full path): the dashboard folder + its
    // path below the base folder with ".json". Empty without a dashboard folder or for a
    // configuration outside the base folder.
    QString NomeArquivoAlarmes(const QString& nomeConfig) const;

    // The status document of a configuration as it stands now. None when the configuration
    // cannot be read (erro tells why, ilegivel is set for a file that does not parse).
    // entreTendencias, when given, is called after each trend document read (the save of all
    // tabs lets the event loop answer there); retidas gives the documents already in hand.
    std::optional<Json> MontaStatus(const QString& nomeConfig, QString* erro = nullptr, bool* ilegivel = nullptr,
                                    const std::function<void()>& entreTendencias = {},
                                    const TendenciasRetidas& retidas = {}) const;

    // Rewrites the status document of a configuration (GeraJSON). Writes nothing, and gives
    // false, without a dashboard folder, for a configuration outside the base folder or one that
    // cannot be read ("Arquivo Corrompido" in the warning box when it does not parse); a failed
    // write is reported in the warning box and leaves the old document.
    bool GeraJSON(const QString& Nome_Config, const std::function<void()>& entreTendencias = {},
                  const TendenciasRetidas& retidas = {}) const;

    // Moves the status documents kept below Dir into the dashboard folder, each to its place
    // below the base folder (Transf_Json): only ".json" files that lie beside a configuration of
    // the same name, never "Command.json" nor anything inside the dashboard folder itself. The
    // files are listed first, then moved; nothing is replaced (a file whose place is taken
    // stays). The number of files moved.
    int Transf_Json(const QString& Dir) const;

private:
    QString m_base;
    QString m_dashBoard;
};

} // namespace koru
