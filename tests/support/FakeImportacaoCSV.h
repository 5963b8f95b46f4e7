/*
 * Lets the CSV import run against plain objects: NovoPonto starts a measuring point, Aba hands out
 * a tab's frame and SalvaMedida saves it. Every frame is built on the same canal and principal, so
 * all tabs share what NovoPonto stores there.
 */
#pragma once
// A channel window without a window for the CSV import: one channel, its tabs as headless
// frames, measurements saved as files; the configuration documents are only recorded.
#include "frame/FrameSinal.h"
#include "frame/ICanal.h"
#include "frame/IPrincipal.h"
#include "shell/ImportaCSV.h"

#include <memory>
#include <vector>

namespace koru::teste {

class FakeImportacaoCSV : public ImportacaoCSVHost {
public:
    explicit FakeImportacaoCSV(const QString& base)
    {
        principal.diretorioBase = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
        principal.mede64k = true;
    }

    bool NovoPonto(const TValCSV& v) override
    {
        ++pontos;
        // The first tab's frame survives a change of point; the others are destroyed, so pointers
        // that Aba returned for them dangle from here on.
        frames.resize(std::min<size_t>(frames.size(), 1));
        canal.nome = v.Ponto;
        canal.rpm = v.RPM;
        principal.diretorioDados = v.Caminho;
        return true;
    }
    TFrameSinal* Aba(int aba) override
    {
        // Fills the gap up to the tab asked for: Aba(2) with one frame present creates tabs 1 and
        // 2. The index must not be negative.
        while (int(frames.size()) <= aba) {
            frames.push_back(std::make_unique<TFrameSinal>(&canal, &principal));
            frames.back()->FrameCreate();
        }
        abas << aba;
        return frames[size_t(aba)].get();
    }
    bool SalvaMedida(TFrameSinal& f) override
    {
        const bool ok = f.ButtonSalvarSinalClick();
        if (ok)
            medidas << f.NomeArquivoSinal;
        return ok;
    }
    bool SalvaConfig(const QString& nome) override
    {
        configs << nome;
        return true;
    }

    TPrincipalDados principal;
    TCanalDados canal;
    // Declared after principal and canal, whose addresses the frames are given, so that the frames
    // are destroyed first.
    std::vector<std::unique_ptr<TFrameSinal>> frames;
    int pontos = 0;
    QList<int> abas;
    QStringList medidas, configs;
};

} // namespace koru::teste
