#pragma once
// The main window as the files window sees it: a base folder, the configurations it was asked
// to open (and the open one's changes and save), its channel windows as a count, its dock
// panel and the hold on outside requests.
#include "files/ui/IPrincipalArquivos.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QStringList>

namespace koru::teste {

struct PrincipalFake final : IPrincipalArquivos {
    QString base;
    QString nomeConfig;
    bool mudou = false, abrindo = false;
    bool salva = false;  // "Salva Configuração" saves
    int salvamentos = 0;
    int janelas = 0;
    bool fechaTodas = true;   // the close-all closes every window
    int fechamentos = 0;
    bool ocupado = false;
    int seguras = 0, maiorSegura = 0;
    QStringList abertas;
    QMainWindow principal;
    QDockWidget* dock = new QDockWidget(&principal);
    int soltas = 0;

    PrincipalFake() { principal.addDockWidget(Qt::LeftDockWidgetArea, dock); }
    QString DiretorioBase() const override { return base; }
    QString NomeConfig() const override { return nomeConfig; }
    bool MudouConfig() const override { return mudou; }
    bool SalvaConfig() override { return false; }
    void SetAbrindoConfig(bool) override {}
    bool AbrindoConfig() const override { return abrindo; }
    bool MenuSalvaConfigClick() override
    {
        ++salvamentos;
        mudou = mudou && !salva;
        return salva;
    }
    // The configuration opens into one channel window.
    bool AbreConfig(const QString& caminho, QString*) override
    {
        abertas << caminho;
        nomeConfig = caminho;
        janelas = 1;
        return true;
    }
    bool FechaTodasJanelas() override
    {
        ++fechamentos;
        if (fechaTodas)
            janelas = 0;
        return janelas == 0;
    }
    void GeraJSON(const QString&) override {}
    QFont fonte{QStringLiteral("DejaVu Sans"), 9};
    QFont FonteTabelas() const override { return fonte; }
    int QuantidadeJanelas() const override { return janelas; }
    std::vector<TFrameSinal*> FramesJanela(int) const override { return {}; }
    bool OcupadoPorFora() const override { return ocupado; }
    void SeguraExternos(bool s) override
    {
        seguras += s ? 1 : -1;
        maiorSegura = std::max(maiorSegura, seguras);
    }
    QDockWidget* PainelDock() override { return dock; }
    void SoltaBotaoArquivos() override { ++soltas; }
};

} // namespace koru::teste
