// A signal frame acquiring from the virtual machine: each average is synthesised into the
// frame's buffer once the previous average's worker has finished with it, and the processed
// measurement shows the machine's defect where it belongs.
#include "channel/Simula.h"

#include "frame/FrameSinal.h"
#include "frame/ICanal.h"
#include "frame/IPrincipal.h"
#include "support/AquisicaoVirtual.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace koru;

namespace {

constexpr int ImagemAceleracao = 38, ImagemVelocidade = 39;

struct FrameVirtual {
    TCanalDados canal;
    TPrincipalDados principal;
    TFrameSinal f{&canal, &principal};

    FrameVirtual(int imagem, int filtro, int linhas, int medias)
    {
        principal.mqVirtual = true;
        f.FrameCreate();
        f.BtnNormaImagem = imagem;
        f.ComboBoxFiltro = filtro;
        f.ComboBoxLinhas = linhas;
        f.SpinEditMedia = medias;
        f.Inicia_Leitura();
    }
    // The averages as the acquisition runs them: one synthesis and one worker each.
    void adquire(IMaquinaVirtual& maquina) { teste::adquireVirtual(f, maquina); }
};

// Writes a cosine of 100 counts at line 50 into the first average and of 300 into the second,
// noting how many averages the frame had processed when it was asked.
class MaquinaCosseno : public IMaquinaVirtual {
public:
    explicit MaquinaCosseno(const TFrameSinal& f) : m_f(f) {}
    std::vector<int> contaMedia;
    void GeraSeno(const TNorma&, int, int, bool, std::vector<int>& k0, std::vector<float>& sinal) override
    {
        contaMedia.push_back(m_f.ContaMedia);
        const double amplitude = contaMedia.size() == 1 ? 100 : 300;
        const int n = int(sinal.size());
        for (int i = 0; i < n; ++i)
            sinal[size_t(i)] = float(amplitude * std::cos(2 * M_PI * 50 * i / (2.5 * n)));
        k0.clear();
    }
    float MaxSimula() const override { return 0; }
    void SetLeNivel(bool) override {}
    int RotacaoMotor() const override { return 0; }

private:
    const TFrameSinal& m_f;
};

} // namespace

// The next average is written only after the previous one has been processed: the average of
// the two spectra is their mean.
TEST(MaquinaVirtualFrame, MediaAnteriorProcessadaAntesDaProxima)
{
    FrameVirtual t(ImagemAceleracao, 4, 0, 2);
    MaquinaCosseno maquina(t.f);
    t.adquire(maquina);
    ASSERT_TRUE(t.f.FimThreadGrafico);
    EXPECT_EQ(maquina.contaMedia, (std::vector<int>{1, 2}));
    EXPECT_EQ(t.canal.status, QStringLiteral("Médias:2/2"));
    EXPECT_NEAR(t.f.MediaSpec.AmpF[50], 200 * 9.82 / 50 * 1024.0 / 1023, 0.5);
}

// Unbalance measured at the motor's non-drive end: the velocity spectrum's largest line is the
// running speed, and the once-per-revolution pulses give that speed back.
TEST(MaquinaVirtualFrame, DesbalanceamentoNaRotacao)
{
    TSimula maquina;
    teste::soDesbalanceamento(maquina);
    FrameVirtual t(ImagemVelocidade, 4, 2, 2);
    t.canal.ganho = 1;
    t.f.UseK0 = true;
    t.adquire(maquina);
    ASSERT_TRUE(t.f.Sinal_Lido);

    const std::vector<float>& amp = t.f.Dados.AmpF;
    const auto pico = std::max_element(amp.begin() + 20, amp.end());
    const double freqPico = double(pico - amp.begin()) * t.f.StepHz;
    EXPECT_NEAR(freqPico, 1780.0 / 60, 2 * t.f.StepHz);
    EXPECT_NEAR(RotacaoDosPulsos(t.f.Tabela_K0, t.f.Adquirido.Taqu), 1780.0f, 1.0f);
    EXPECT_FALSE(OverSimula(maquina.MaxSimula()));
}
