// What one clip of a particle control track asks for while it is under the playhead.
#pragma once

struct ParticleControlBehaviour {
    // The bound particle system plays (true) or is stopped (false) during the clip.
    bool EnableParticleSystem = true;
};
