#include "Tinyproxy.h"
#include "TransportSupport.h"

#include "Platform/Proxy.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

using KVAPlatform::Reply;
using KVAPlatform::Request;

namespace
{
	const char* const ProxyVariables[] = { "https_proxy", "HTTPS_PROXY", "no_proxy", "NO_PROXY" };

	// The proxy variables as a test sets them; what the process had before comes back after.
	class FProxyEnvironment
	{
	public:
		FProxyEnvironment()
		{
			for (const char* Name : ProxyVariables)
			{
				if (const char* Value = std::getenv(Name))
				{
					Saved[Name] = Value;
				}
			}
			Set({});
		}

		~FProxyEnvironment()
		{
			Set(Saved);
		}

		void Set(const std::map<std::string, std::string>& Values)
		{
			for (const char* Name : ProxyVariables)
			{
				const auto Value = Values.find(Name);
				if (Value == Values.end())
				{
					unsetenv(Name);
				}
				else
				{
					setenv(Name, Value->second.c_str(), 1);
				}
			}
		}

	private:
		std::map<std::string, std::string> Saved;
	};

	class ProxyTest : public TransportTest
	{
	protected:
		FProxyEnvironment Environment;
	};

	size_t TunnelsTo(const FTinyproxy& Proxy, uint16_t Port)
	{
		const std::vector<std::string> Tunnels = Proxy.Tunnels();
		return static_cast<size_t>(std::count(Tunnels.begin(), Tunnels.end(), "127.0.0.1:" + std::to_string(Port)));
	}
}

TEST_F(ProxyTest, CallsGoThroughTheSystemsProxyByConnectOnly)
{
	FTinyproxy Proxy;
	ASSERT_TRUE(Proxy.IsRunning());
	const std::string Running = "http://127.0.0.1:" + std::to_string(Proxy.Port());
	const std::string Down = "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort());
	GService->Script("/v1/ok", KVAService::FReply::Json(200, "{\"ok\":true}"));

	enum class ERoute
	{
		Service,
		WrongHost,
		NoAuthority,
	};
	const struct
	{
		const char* Name;
		std::map<std::string, std::string> Variables;
		ERoute Route;
		const char* Error;
		// The CONNECT requests the proxy sees, and whether the service gets the call.
		size_t Tunnels;
		bool bServed;
	} Cases[] = {
		{ "https_proxy", { { "https_proxy", Running } }, ERoute::Service, "", 1, true },
		{ "HTTPS_PROXY", { { "HTTPS_PROXY", Running } }, ERoute::Service, "", 1, true },
		{ "host and port without a scheme", { { "https_proxy", "127.0.0.1:" + std::to_string(Proxy.Port()) } }, ERoute::Service, "", 1, true },
		{ "https_proxy before HTTPS_PROXY", { { "https_proxy", Running }, { "HTTPS_PROXY", Down } }, ERoute::Service, "", 1, true },
		{ "an empty https_proxy leaves HTTPS_PROXY", { { "https_proxy", "" }, { "HTTPS_PROXY", Running } }, ERoute::Service, "", 1, true },
		{ "proxy down", { { "https_proxy", Down } }, ERoute::Service, "network_failed", 0, false },
		{ "no_proxy names the service's domain", { { "https_proxy", Running }, { "no_proxy", "localhost,kestrova.example" } }, ERoute::Service, "", 0, true },
		{ "NO_PROXY for every host", { { "https_proxy", Running }, { "NO_PROXY", "*" } }, ERoute::Service, "", 0, true },
		{ "no_proxy before NO_PROXY", { { "https_proxy", Running }, { "no_proxy", "example.org" }, { "NO_PROXY", "*" } }, ERoute::Service, "", 1, true },
		{ "no_proxy for other hosts", { { "https_proxy", Running }, { "no_proxy", "example.org,.kestrova.test" } }, ERoute::Service, "", 1, true },
		{ "a SOCKS proxy is not used", { { "https_proxy", "socks5://127.0.0.1:" + std::to_string(Proxy.Port()) } }, ERoute::Service, "network_failed", 0, false },
		{ "TLS to the proxy is not used", { { "https_proxy", "https://127.0.0.1:" + std::to_string(Proxy.Port()) } }, ERoute::Service, "network_failed", 0, false },
		{ "certificate for another host through the tunnel", { { "https_proxy", Running } }, ERoute::WrongHost, "network_failed", 1, false },
		{ "untrusted authority through the tunnel", { { "https_proxy", Running } }, ERoute::NoAuthority, "network_failed", 1, false },
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Environment.Set(Case.Variables);
		GService->ClearRequests();
		const uint16_t Target = Case.Route == ERoute::WrongHost ? GService->WrongHostPort() : GService->Port();
		KVAPlatform::SetRouting(Target, Case.Route == ERoute::NoAuthority ? std::string() : GService->AuthorityPem());
		const size_t TunnelsBefore = TunnelsTo(Proxy, Target);

		const Reply Rep = SendAndWait(Api("/v1/ok"));

		EXPECT_EQ(Rep.Error, Case.Error);
		EXPECT_EQ(Rep.Status, Case.bServed ? 200 : 0);
		EXPECT_EQ(GService->Requests().size(), Case.bServed ? 1u : 0u);
		EXPECT_EQ(TunnelsTo(Proxy, Target) - TunnelsBefore, Case.Tunnels);
	}
}

TEST_F(ProxyTest, DownloadsThroughTheTunnelSeeOnlyTheServicesResponse)
{
	FTinyproxy Proxy;
	ASSERT_TRUE(Proxy.IsRunning());
	Environment.Set({ { "https_proxy", "http://127.0.0.1:" + std::to_string(Proxy.Port()) } });
	KVAService::FReply Package;
	Package.Headers.emplace_back("Content-Type", "application/zip");
	Package.PatternLength = 3 * MiB;
	GService->Script("/package.zip", Package);
	GService->Script("/missing.zip", KVAService::FReply::Json(404, "{\"error\":\"not_found\"}"));

	const std::filesystem::path Output = TempFile("proxied");
	const Reply Delivered = SendAndWait(Download("/package.zip", Output, 3 * MiB));
	EXPECT_EQ(Delivered.Error, "");
	EXPECT_EQ(Delivered.Received, 3 * MiB);
	EXPECT_EQ(std::filesystem::file_size(Output), 3 * MiB);

	// The proxy's "200 Connection established" must not pass for the service's answer.
	const std::filesystem::path Missing = TempFile("proxied-missing");
	const Reply NotFound = SendAndWait(Download("/missing.zip", Missing, MiB));
	EXPECT_EQ(NotFound.Error, "download_failed");
	EXPECT_EQ(NotFound.Status, 404);
	EXPECT_FALSE(std::filesystem::exists(Missing));
	EXPECT_EQ(TunnelsTo(Proxy, GService->Port()), 2u);
}

TEST_F(ProxyTest, NeitherARefusedURLNorAServiceReplyReachesTheProxy)
{
	FTinyproxy Proxy;
	ASSERT_TRUE(Proxy.IsRunning());
	const std::string Running = "http://127.0.0.1:" + std::to_string(Proxy.Port());

	// Refused before anything leaves the process, proxy or not.
	Environment.Set({ { "https_proxy", Running } });
	Request Elsewhere = Api("/v1/ok");
	Elsewhere.Url = "https://elsewhere.example/v1/ok";
	std::optional<Reply> Refused;
	KVAPlatform::Send(std::move(Elsewhere), std::make_shared<KVAPlatform::Cancel>(), [&Refused](Reply Rep) { Refused = std::move(Rep); });
	ASSERT_TRUE(Refused.has_value());
	EXPECT_EQ(Refused->Error, "unsafe_url");

	// A reply that names a proxy changes nothing: the next call still goes straight out.
	Environment.Set({});
	KVAService::FReply UseProxy;
	UseProxy.Status = 305;
	UseProxy.Headers = { { "Location", Running + "/" }, { "Proxy-Connection", "keep-alive" } };
	GService->Script("/v1/use-proxy", UseProxy);
	GService->Script("/v1/ok", KVAService::FReply::Json(200, "{}"));
	EXPECT_EQ(SendAndWait(Api("/v1/use-proxy")).Status, 305);
	EXPECT_EQ(SendAndWait(Api("/v1/ok")).Error, "");
	EXPECT_EQ(GService->Requests().size(), 2u);
	EXPECT_TRUE(Proxy.Tunnels().empty());
}

TEST(Proxy, OnlyPlainHttpProxiesAreTunnelledThrough)
{
	const struct
	{
		const char* Url;
		bool bTunnel;
	} Cases[] = {
		{ "http://proxy.corp:3128", true },
		{ "HTTP://proxy.corp:3128", true },
		{ "http://user:secret@proxy.corp:3128", true },
		{ "proxy.corp:3128", true },
		{ "https://proxy.corp:3128", false },
		{ "socks5://proxy.corp:1080", false },
		{ "socks5h://proxy.corp:1080", false },
		{ "socks4a://proxy.corp:1080", false },
		{ "httpx://proxy.corp", false },
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(KVAPlatform::IsTunnelProxy(Case.Url), Case.bTunnel) << Case.Url;
	}
}
