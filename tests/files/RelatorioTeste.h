/*
 * Builds trend, configuration and measurement texts by joining strings, then writes them into a
 * temporary data folder when the fixture is constructed. The small functions nest: rows and a band
 * block go into a trend document, while measurement texts stand alone. Row dates lie before,
 * inside and after the report period, and measurement files exist only for the rows inside it.
 * Nothing is escaped, so arguments must not contain quotes or backslashes.
 */
#pragma once
// A small plant for the report tests: "Planta/M1/M1.CFG9" with channel P1 (a velocity and an
// envelope set-up) and P2 (an acceleration set-up), their trend documents and the measurement
// files of the rows a report of 10/03/2024 14:00 to 12/03/2024 09:00 takes.
#include "ArvoreTeste.h"

#include "core/Geral.h"
#include "files/ConstrutorRelatorio.h"
#include "platform/FormatSettings.h"
#include "support/DecimaisScope.h"

namespace koru::teste {

// For "45362,4" with values "0,30" and "1,20" the row is
// ["45362,4",true,"1780,00","25,0","0,30","1,20"]. The values must follow the order of the names
// given to bandas.
inline QByteArray linhaTendencia(const char* data, std::initializer_list<const char*> valores)
{
    QByteArray s = QByteArray("[\"") + data + "\",true,\"1780,00\",\"25,0\"";
    for (const char* v : valores)
        s += QByteArray(",\"") + v + '"';
    return s + ']';
}

// The four lists are matched by position and their lengths are not checked, so a new band needs an
// entry in each.
inline QByteArray bandas(std::initializer_list<const char*> nomes, std::initializer_list<bool> ativos,
                         std::initializer_list<const char*> n1, std::initializer_list<const char*> n2)
{
    const auto lista = [](auto l, auto f) {
        QByteArray s = "[";
        // The text starts as "[", so a size above 1 means an item is already there and a comma is
        // due. An empty list gives "[]".
        for (auto v : l)
            s += (s.size() > 1 ? "," : "") + f(v);
        return s + ']';
    };
    const auto texto = [](const char* v) { return QByteArray("\"") + v + '"'; };
    const auto logico = [](bool v) { return QByteArray(v ? "true" : "false"); };
    // Returns a bare member without outer braces, which tendencia places inside its own object.
    return "\"Bandas\":{\"Nome\":" + lista(nomes, texto) + ",\"Ativo\":" + lista(ativos, logico)
           + ",\"Nivel1\":" + lista(n1, texto) + ",\"Nivel2\":" + lista(n2, texto) + '}';
}

inline QByteArray tendencia(const QByteArray& bandasJson, const QList<QByteArray>& linhas)
{
    return "{\"NomeConfig\":\"\",\"Data\":[" + linhas.join(',') + "]," + bandasJson + '}';
}

inline QByteArray medida(const char* fp1, const char* ap1, const char* rms)
{
    return QByteArray("[Geral]\r\nRMS=") + rms + "\r\n[Freq_Pri]\r\nUF=Hz\r\nFP1=" + fp1 + "\r\nAP1=" + ap1 + "\r\n";
}

// In a raw string both backslashes reach the file, and JSON reads them as one. The channel names
// must match the folders P1 and P2 written below.
inline const QByteArray ConfigM1 =
    R"({"Arquivos":["a","b"],"NomeConfig":"Velho\\M1.CFG9","Canais":[)"
    R"({"Nome":"P1","Abas":[{"Norma":2,"FreqMax":4,"NroPontos":1,"Data":"1","NomeConfig":"x"},)"
    R"({"Norma":0,"FreqMax":6,"NroPontos":1}]},)"
    R"({"Nome":"P2","Abas":[{"Norma":1,"FreqMax":5,"NroPontos":2,"NomeConfig":"y"}]}]})";

struct PlantaRelatorio {
    // The comma matches the decimals in the texts below. Both scopes are declared before the
    // constructor body runs, so the files are written under these settings.
    FormatSettingsScope formato{QLatin1Char(','), QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss")};
    DecimaisScope decimais{2};
    ArvoreDados arvore;

    // Whole days plus a fraction of a day: 14 / 24 is about 0.583, so the period runs from
    // 45361.583 to 45363.375.
    static constexpr double Inicio = 45361.0 + 14.0 / 24;  // 10/03/2024 14:00
    static constexpr double Fim = 45363.0 + 9.0 / 24;      // 12/03/2024 09:00

    PlantaRelatorio()
    {
        arvore.escreve("Planta/M1/M1.CFG9", ConfigM1);
        // Of the four rows only 45362,625 falls inside the period: 45361,375 is 09:00 on the first
        // day, five hours too early. Its active bands lie between their two levels, such as RMS
        // 3,20 between 2,80 and 4,50.
        arvore.escreve("Planta/M1/P1/V 1kHz 4k/V 1kHz 4k.HST9",
                       tendencia(bandas({"RMS", "Pico", "F. Crista", "1X"}, {true, true, false, true},
                                        {"2,80", "8,00", "0,00", "1,00"}, {"4,50", "12,00", "0,00", "2,00"}),
                                 {linhaTendencia("45360,5", {"1,00", "2,00", "2,00", "0,10"}),
                                  linhaTendencia("45361,375", {"2,50", "7,00", "2,80", "0,90"}),
                                  linhaTendencia("45362,625", {"3,20", "9,10", "2,84", "1,50"}),
                                  linhaTendencia("45364,5", {"9,00", "19,00", "2,10", "5,00"})}));
        arvore.escreve("Planta/M1/P1/E 1kHz 4k/E 1kHz 4k.HST9",
                       tendencia(bandas({"RMS", "Pico PP"}, {true, true}, {"", "1,50"}, {"", "3,00"}),
                                 {linhaTendencia("45362,4", {"0,30", "1,20"})}));
        arvore.escreve("Planta/M1/P2/A 2kHz 8k/A 2kHz 8k.HST9",
                       tendencia(bandas({"RMS", "Pico"}, {false, true}, {"", "20,00"}, {"", "30,00"}),
                                 {linhaTendencia("45361,7", {"5,00", "25,00"})}));
        // The file name comes from the row's date, so this number must equal the one in the trend
        // row, written there with a comma. The RMS repeats the row's value too.
        arvore.escreve("Planta/M1/P1/V 1kHz 4k/" + NomeArquivoDaData(45362.625) + ".KORU8", medida("29,75", "2,90", "3,20"));
        arvore.escreve("Planta/M1/P1/E 1kHz 4k/" + NomeArquivoDaData(45362.4) + ".KORU8", medida("120,00", "0,05", "0,30"));
        arvore.escreve("Planta/M1/P2/A 2kHz 8k/" + NomeArquivoDaData(45361.7) + ".KORU8", medida("59,50", "4,00", "5,00"));
    }

    // Only the type varies between tests; fields not set here keep the defaults of
    // OpcoesRelatorio.
    OpcoesRelatorio opcoes(int tipo) const
    {
        OpcoesRelatorio o;
        o.tipo = tipo;
        o.inicio = Inicio;
        o.fim = Fim;
        o.incluiNiveis = true;
        return o;
    }
};

} // namespace koru::teste
