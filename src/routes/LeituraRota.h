#pragma once
// What a save of all tabs tells the open route, and the answer to the question asked before it.
#include <QString>

#include <vector>

namespace koru {

// A band in alarm as its log row shows it: the band's text, its value with unit and the image
// of its alarm level (21 level 1, 22 level 2).
struct TBandaLog {
    QString Texto;
    QString Valor;
    int Imagem = 22;
};

// What one "Salvar Todos" gave the route: whether any frame held a reading, whether every one
// was saved, their largest alarm state, the velocity overall of the last velocity tab (0 when
// none), the date of the save and the bands in alarm.
struct TLeituraRota {
    bool AlgumLido = false;
    bool TodosSalvos = false;
    int Alarme = 0;
    float Valor = 0;
    double Data = 0;
    std::vector<TBandaLog> Bandas;
};

// The answer to "Substituir a leitura Anterior?": Cancela saves nothing; Mantem keeps the old
// trend rows beside the new ones; Substitui removes the previous row of every tab saved in this
// pass (and of no other tab).
enum class TSubstituicao { SemPergunta, Cancela, Mantem, Substitui };

} // namespace koru
