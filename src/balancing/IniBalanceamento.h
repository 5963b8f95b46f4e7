#pragma once
// The balancing window's keys of the settings file (section "Balanceamento"), with their
// defaults. The main window reads and writes the file; the balancing window takes these values
// at creation and hands them back when the settings are saved.
#include "core/Cor.h"

#include <QString>

namespace koru {

struct TIniBalanceamento {
    bool Acel = true, ICP = true;
    QString Sensi1 = QStringLiteral("100"), Sensi2 = QStringLiteral("100"), Unidade = QStringLiteral("g");
    int ISO = 4, Circulos = 5, FontSize = 5, EspLinha = 2;
    TCor CorLinha = 8421504, CorFundo = clBtnFace, CorTarget = clRed;
    int EspessTarget = 2;
    int ResidualStyle = 0, ResultadoStyle = 0, DivisorStyle = 0;
    TCor ResidualCorInicial = 8421504, ResidualCorFinal = 8421504;
    TCor ResultadoCorInicial = 8421504, ResultadoCorFinal = 8421504;
    TCor DivisorCorInicial = 8421504, DivisorCorFinal = 8421504;
    TCor CorAbaixo = clRed, CorAcima = 65280;
    bool Gost = false, DoisPlanos = false;
    int Height = 710, Width = 1150, Top = 10, Left = 10;
    // False while the settings hold no place of the window (a new user): it is then first shown
    // over the middle of the main window, and Top and Left are written once it has a place.
    bool ComLugar = true;
    QString DirRelBal;               // default: the base folder
    QString DirDadosBal;             // default: Documentos/Arquivos de Balanceamento in the home folder
};

} // namespace koru
