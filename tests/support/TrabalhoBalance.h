#pragma once
// A two-plane balancing job with every value typed (its solution: plane 1 "29,11" g at
// "103,60" degrees, ideal "1,99" g; ISO G "18,29"; residuals "7,96" and "397,89"), for the
// tests of the result file and of the report made from it.
#include "balancing/Balanceamento.h"

namespace koru::teste {

inline TBalanceamento trabalhoDoisPlanos()
{
    TBalanceamento b;
    TTrabalhoBalance& j = b.Job;
    j.PesoRotor = QStringLiteral("100");
    j.RPMRotor = QStringLiteral("3000");
    j.IsoG = QStringLiteral("2,5");
    j.Medias = 4;
    j.Nome = QStringLiteral("Usina Norte");
    j.Peca = QStringLiteral("Ventilador ç");
    j.Operador = QStringLiteral("Ana");
    j.Obs = QStringLiteral("linha 1\rlinha 2");
    j.Campos[2] = {QStringLiteral("OS 77"), QStringLiteral("Ordem")};
    const char* v[2][3][2] = {{{"8", "40"}, {"12", "80"}, {"7", "20"}}, {{"5", "200"}, {"6", "230"}, {"10", "150"}}};
    for (int p : {1, 2})
        for (int c = 0; c < 3; ++c)
            j.Vetor(p, Corrida(c)) = {QString::fromLatin1(v[p - 1][c][0]), QString::fromLatin1(v[p - 1][c][1])};
    for (int p : {1, 2})
        Plano(j.Massas, p) = {QStringLiteral("30"), QStringLiteral("0"), QStringLiteral("200"), QStringLiteral("8")};
    b.RPMReferencia = 3000;
    return b;
}

} // namespace koru::teste
