#pragma once
// While it lives, no file of this process may grow beyond a few bytes (the superuser too), so a
// write fails as on a full disk; the signal of an oversized write is ignored meanwhile.
#include <csignal>

#include <sys/resource.h>

namespace koru::teste {

class ArquivosPequenos {
public:
    explicit ArquivosPequenos(rlim_t bytes = 16) : m_sinal(std::signal(SIGXFSZ, SIG_IGN))
    {
        m_ativo = getrlimit(RLIMIT_FSIZE, &m_antes) == 0;
        const rlimit pequeno{bytes, m_antes.rlim_max};
        m_ativo = m_ativo && setrlimit(RLIMIT_FSIZE, &pequeno) == 0;
    }
    ~ArquivosPequenos()
    {
        if (m_ativo)
            setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_sinal);
    }
    ArquivosPequenos(const ArquivosPequenos&) = delete;
    ArquivosPequenos& operator=(const ArquivosPequenos&) = delete;
    bool ativo() const { return m_ativo; }

private:
    void (*m_sinal)(int);
    rlimit m_antes{};
    bool m_ativo = false;
};

} // namespace koru::teste
