#pragma once
// The main window as the configuration wizard sees it: its folders, its channel windows and
// their closing, the collector's number of inputs and the configuration's save-as. The main
// window owns one.
#include "channel/Wizard.h"

namespace koru {

class TFormMain;

class TPrincipalWizard final : public IPrincipalWizard {
public:
    explicit TPrincipalWizard(TFormMain& principal) : m(principal) {}

    QString DiretorioBase() const override;
    QString DiretorioDados() const override;
    void MostraArvoreDados() override;
    bool Mede64kLinhas() const override;
    bool FechaTodasJanelas() override;
    void SetAbrindoConfig(bool abrindo) override;
    void SetNumeroCanais(int n) override;
    int QuantidadeJanelas() const override;
    bool NovaJanela() override;
    void DefineCanal(int w, int nrCanal, const QString& nome) override;
    TFrameSinal* Aba(int w, int t) override;
    void ConcluiJanelas() override;
    bool SalvaConfiguracao(const QString& nomeProposto) override;

private:
    TFormMain& m;
};

} // namespace koru
