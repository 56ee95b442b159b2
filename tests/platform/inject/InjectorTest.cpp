/*
 * Checks the Injector's rules on small local classes. A test maps a type, optionally with a name,
 * to a singleton, a new instance per request, a given instance, a value, a factory or an alias,
 * then asks through get, value or instantiate and compares what comes back. The classes take their
 * dependencies in inject, where fill writes a field if its key is mapped; postConstruct, where a
 * class has one, runs after that.
 */
#include "platform/inject/Injector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error/Error.h"

using namespace lumi;

namespace {

struct IService {
    virtual ~IService() = default;
    virtual std::string name() const = 0;
};
struct RealService : IService {
    std::string name() const override { return "real"; }
};
struct NullService : IService {
    std::string name() const override { return "null"; }
};

struct PlayerModel {
    virtual ~PlayerModel() = default;
};
struct CasinoPlayerModel : PlayerModel {};

// A client that pulls in what it needs in one place and records the order of its steps.
struct Client {
    // Each fill looks up the field's type plus the optional name, so the two Value fields need
    // names to be told apart. A key without a mapping leaves its field as it was.
    void inject(Injector& in) {
        steps.push_back("inject");
        in.fill(service);
        in.fill(serverUrl, "serverUrl");
        in.fill(missing, "handoffTicket");
        in.fill(injector);
    }
    // Puts the service's name into the step, so one string proves both that the hook ran and that
    // the field was already filled by then.
    void postConstruct() { steps.push_back(service ? "postConstruct with " + service->name() : "postConstruct"); }

    std::shared_ptr<IService> service;
    Value serverUrl;
    // Starts with a visible text rather than null, so a fill that wrote null for an unmapped key
    // would be noticed.
    Value missing = Value("untouched");
    // Weak, so a client does not keep alive the injector that may itself be holding the client.
    std::weak_ptr<Injector> injector;
    std::vector<std::string> steps;
};

struct Counted {
    // Counts for the whole process and is not reset, so the test that expects 0 relies on no other
    // test having built a Counted before it.
    static inline int made = 0;
    Counted() { ++made; }
    void inject(Injector& in) { in.fill(service); }
    std::shared_ptr<IService> service;
};

TEST(InjectorTest, singleton_is_created_lazily_once_with_injection) {
    auto in = Injector::create();
    in->mapSingleton<IService, RealService>();
    in->mapSingleton<Counted>();
    EXPECT_EQ(Counted::made, 0);
    auto a = in->get<Counted>();
    auto b = in->get<Counted>();
    EXPECT_EQ(Counted::made, 1);
    EXPECT_EQ(a, b);
    ASSERT_TRUE(a->service);
    EXPECT_EQ(a->service->name(), "real");
}

TEST(InjectorTest, type_mapping_gives_a_new_instance_each_time) {
    auto in = Injector::create();
    in->mapType<IService, RealService>();
    // Both temporaries live until the end of the expression, so different addresses do mean
    // different objects.
    EXPECT_NE(in->get<IService>(), in->get<IService>());
}

TEST(InjectorTest, instances_values_and_names_are_separate_keys) {
    auto in = Injector::create();
    auto real = std::make_shared<RealService>();
    auto null = std::make_shared<NullService>();
    in->mapInstance<IService>(real, "RealService");
    in->mapInstance<IService>(null, "NullService");
    in->mapValue("serverUrl", Value("https://example.test/"));
    EXPECT_EQ(in->get<IService>("RealService"), real);
    EXPECT_EQ(in->get<IService>("NullService"), null);
    // The name is part of the key: two named mappings of IService do not answer a request without
    // a name.
    EXPECT_EQ(in->get<IService>(), nullptr);
    EXPECT_EQ(in->value("serverUrl").asString(), "https://example.test/");
    EXPECT_TRUE(in->hasValue("serverUrl"));
    EXPECT_FALSE(in->hasMapping<IService>());
}

TEST(InjectorTest, a_later_mapping_wins_for_later_requests_only) {
    auto in = Injector::create();
    in->mapSingleton<IService, RealService>();
    auto before = in->instantiate<Client>();
    // Replaces the mapping, not the pointer the first client already holds, so that client keeps
    // the real service.
    in->mapSingleton<IService, NullService>();
    auto after = in->instantiate<Client>();
    EXPECT_EQ(before->service->name(), "real");
    EXPECT_EQ(after->service->name(), "null");
}

TEST(InjectorTest, unmapped_requests_give_null_and_leave_fields_untouched) {
    auto in = Injector::create();
    EXPECT_EQ(in->get<IService>(), nullptr);
    EXPECT_TRUE(in->value("InitialDataBarrier").isNull());
    auto c = in->instantiate<Client>();
    EXPECT_EQ(c->service, nullptr);
    EXPECT_EQ(c->missing.asString(), "untouched");
}

TEST(InjectorTest, post_construct_runs_after_every_injection) {
    auto in = Injector::create();
    in->mapSingleton<IService, RealService>();
    auto c = in->instantiate<Client>();
    EXPECT_EQ(c->steps, (std::vector<std::string>{"inject", "postConstruct with real"}));
}

TEST(InjectorTest, inject_into_an_existing_object) {
    auto in = Injector::create();
    in->mapValue("serverUrl", Value("u"));
    Client c;
    in->injectInto(c);
    EXPECT_EQ(c.serverUrl.asString(), "u");
    // Nothing maps Injector here, yet the client's request for one is answered with the injector
    // that does the injecting.
    EXPECT_EQ(c.injector.lock(), in);
}

TEST(InjectorTest, has_mapping_and_unmap) {
    auto in = Injector::create();
    in->mapSingleton<IService, RealService>("x");
    EXPECT_TRUE(in->hasMapping<IService>("x"));
    EXPECT_FALSE(in->hasMapping<IService>());
    EXPECT_TRUE(in->unmap<IService>("x"));
    // The second call finds nothing left to remove and says so by returning false.
    EXPECT_FALSE(in->unmap<IService>("x"));
    EXPECT_FALSE(in->hasMapping<IService>("x"));
    EXPECT_EQ(in->get<IService>("x"), nullptr);
}

TEST(InjectorTest, child_sees_its_parent_and_overrides_it_without_changing_it) {
    auto root = Injector::create();
    root->mapSingleton<IService, RealService>();
    root->mapValue("platform", Value("ANDROID"));
    auto child = root->createChild();
    child->mapValue("platform", Value("IOS"));
    // The child has no IService of its own, so the request goes up and yields the parent's one
    // singleton, not a second instance.
    EXPECT_EQ(child->get<IService>(), root->get<IService>());
    EXPECT_TRUE(child->hasMapping<IService>());
    EXPECT_FALSE(child->hasOwnMapping<IService>());
    EXPECT_EQ(child->value("platform").asString(), "IOS");
    EXPECT_EQ(root->value("platform").asString(), "ANDROID");
    // Removal does not climb to the parent: false here, and the root's mapping is still in place
    // on the next line.
    EXPECT_FALSE(child->unmap<IService>());
    EXPECT_TRUE(root->hasMapping<IService>());
}

TEST(InjectorTest, an_alias_answers_with_the_same_binding) {
    auto in = Injector::create();
    in->mapSingleton<PlayerModel, CasinoPlayerModel>();
    // A request for the derived class is answered by the binding of the base class, cast down. It
    // works because that binding makes a CasinoPlayerModel.
    in->mapAlias<CasinoPlayerModel, PlayerModel>();
    auto base = in->get<PlayerModel>();
    auto derived = in->get<CasinoPlayerModel>();
    ASSERT_TRUE(derived);
    EXPECT_EQ(static_cast<PlayerModel*>(derived.get()), base.get());
    // The other direction: the concrete class mapped, the interface made to answer with it.
    in->mapSingleton<CasinoPlayerModel>("other");
    in->mapAlias<PlayerModel, CasinoPlayerModel>("other");
    EXPECT_EQ(in->get<PlayerModel>("other").get(), static_cast<PlayerModel*>(in->get<CasinoPlayerModel>("other").get()));
}

TEST(InjectorTest, an_alias_of_the_wrong_dynamic_type_gives_null) {
    auto in = Injector::create();
    in->mapSingleton<PlayerModel>();
    // Here the base binding makes a plain PlayerModel, so the cast down fails and the request
    // gives null instead of a pointer of the wrong type.
    in->mapAlias<CasinoPlayerModel, PlayerModel>();
    EXPECT_EQ(in->get<CasinoPlayerModel>(), nullptr);
}

TEST(InjectorTest, constructor_injection_is_used_when_offered) {
    struct Built {
        // With this as its constructor, Built cannot be made without arguments, so instantiate has
        // to pass the injector in.
        explicit Built(Injector& in) : service(in.get<IService>()) {}
        std::shared_ptr<IService> service;
    };
    auto in = Injector::create();
    in->mapSingleton<IService, NullService>();
    EXPECT_EQ(in->instantiate<Built>()->service->name(), "null");
}

// Asking for A starts its injection, which asks for B, whose injection asks for A again. That
// inner request has to receive the A still being filled, or the two would build each other
// forever. The weak pointers keep the pair from owning each other in a cycle.
TEST(InjectorTest, mutual_singletons_receive_each_other) {
    struct B;
    struct A {
        void inject(Injector& in) { in.fill(b); }
        std::weak_ptr<B> b;
    };
    struct B {
        void inject(Injector& in) { in.fill(a); }
        std::weak_ptr<A> a;
    };
    auto in = Injector::create();
    in->mapSingleton<A>();
    in->mapSingleton<B>();
    auto a = in->get<A>();
    EXPECT_EQ(a->b.lock(), in->get<B>());
    EXPECT_EQ(in->get<B>()->a.lock(), a);
}

TEST(InjectorTest, a_cycle_of_new_instances_is_an_error_not_a_crash) {
    struct Loop {
        // A new instance per request means each Loop needs another Loop. No finished object exists
        // to hand back, as there is with singletons, so the injector has to stop the recursion
        // with an Error.
        void inject(Injector& in) { in.fill(next); }
        std::shared_ptr<Loop> next;
    };
    auto in = Injector::create();
    in->mapType<Loop>();
    EXPECT_THROW(in->get<Loop>(), Error);
    // The injector is still usable afterwards.
    in->mapSingleton<IService, RealService>();
    EXPECT_TRUE(in->get<IService>());
}

TEST(InjectorTest, factories_make_single_and_new_instances) {
    auto in = Injector::create();
    int made = 0;
    in->mapSingletonFactory<IService>([&](Injector&) {
        ++made;
        return std::make_shared<RealService>();
    });
    in->mapFactory<IService>([&](Injector&) { return std::make_shared<NullService>(); }, "fresh");
    EXPECT_EQ(in->get<IService>(), in->get<IService>());
    // Two requests were made in the line above, and the singleton factory ran for the first of
    // them alone.
    EXPECT_EQ(made, 1);
    EXPECT_NE(in->get<IService>("fresh"), in->get<IService>("fresh"));
}

TEST(InjectorTest, injectable_objects_remember_that_they_were_injected) {
    struct View : Injectable {
        // Leaves the flag behind injected() alone, so the tests show that it is kept without help
        // from the overriding class.
        void inject(Injector&) override { ++injections; }
        int injections = 0;
    };
    auto in = Injector::create();
    View v;
    EXPECT_FALSE(v.injected());
    in->injectInto(v);
    EXPECT_TRUE(v.injected());
    EXPECT_TRUE(in->instantiate<View>()->injected());
}

}  // namespace
