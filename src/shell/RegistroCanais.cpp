#include "shell/RegistroCanais.h"

namespace koru {

int TRegistroCanais::NovaJanela(const Fabrica& fabrica, const Libera& libera)
{
    const int n = Quantidade();
    IJanelaCanal* janela = nullptr;
    try {
        janela = fabrica(n);
        if (!janela)
            return -1;
        FCanal.push_back(janela);
        janela->Posiciona(n * PassoPosicao, n * PassoPosicao);
        janela->SetMyIndex(n);
        janela->NovaAba();
        MudouConfig = false;
        ++Trocas;
    } catch (...) {
        FCanal.resize(size_t(n));
        if (janela && libera)
            libera(janela);
        return -1;
    }
    return n;
}

void TRegistroCanais::TimerFormCloseTimer()
{
    if (FCanal.empty())
        NomeConfig.clear();
    if (FormToClose < 0 || FormToClose >= Quantidade())
        return;
    FCanal.erase(FCanal.begin() + FormToClose);
    ++Trocas;
    for (int i = FormToClose; i < Quantidade(); ++i) {
        try {
            FCanal[size_t(i)]->SetMyIndex(i);
        } catch (...) {
        }
    }
    if (FCanal.empty())
        NomeConfig.clear();
}

void TRegistroCanais::FechaTodas(const Libera& libera)
{
    while (!FCanal.empty()) {
        IJanelaCanal* j = FCanal.back();
        FCanal.pop_back();
        ++Trocas;
        if (libera)
            libera(j);
    }
    FecharTodas = false;
    // With no window left no configuration is open.
    NomeConfig.clear();
}

std::vector<TItemMenuCanais> TRegistroCanais::Gera_Menu_Canais() const
{
    std::vector<TItemMenuCanais> menu;
    for (int i = 0; i < Quantidade(); ++i) {
        try {
            const IJanelaCanal* j = FCanal[size_t(i)];
            TItemMenuCanais item{ImagemCanal + j->NrCanal(), j->NomeCanal(), i, {}};
            for (int a = 0; a < j->NumeroAbas(); ++a) {
                const TAbaCanal aba = j->Aba(a);
                if (aba.temFrame)
                    item.abas.push_back({aba.imagemNorma, aba.linhas + QLatin1Char(' ') + aba.filtro, a, {}});
            }
            menu.push_back(std::move(item));
        } catch (...) {
        }
    }
    return menu;
}

TCaptionAba TRegistroCanais::CaptionAba(const TAbaCanal& aba)
{
    return {aba.normaIndex + 4, aba.filtro + QLatin1Char(' ') + aba.linhas};
}

bool TRegistroCanais::Set_Caption(int C, int F) const
{
    if (C < 0 || C >= Quantidade())
        return false;
    IJanelaCanal* j = FCanal[size_t(C)];
    if (F < 0 || F >= j->NumeroAbas())
        return false;
    const TAbaCanal aba = j->Aba(F);
    if (!aba.temFrame)
        return false;
    const TCaptionAba c = CaptionAba(aba);
    j->SetCaptionAba(F, c.imagem, c.caption);
    return true;
}

} // namespace koru
